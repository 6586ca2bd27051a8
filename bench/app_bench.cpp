// The cost of one frame of the presentation on the sample release: the
// composition alone (artwork, text layer, indicator, zoom; no present), a
// fade frame's blend of two rendered readme pages, and the present alone on
// SDL's dummy video driver.
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "crossfade.h"
#include "demo.h"
#include "testing/display_present.h"

namespace {

// The presentation started once, in data/, for the life of the process.
bool StartDemo()
{
    if (g_gfx)
        return true;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (chdir(DATA_DIR) != 0)
        return false;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WndProc;
    wc.lpszClassName = "VorWin";
    RegisterClassExA(&wc);
    g_hWnd = CreateWindowExA(0, "VorWin", "bench", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    if (!g_hWnd)
        return false;
    InitDemo();
    g_state = STATE_SHOW;
    return g_gfx != nullptr;
}

void BM_RenderFrameWithoutPresent(benchmark::State& state)
{
    if (!StartDemo()) {
        state.SkipWithError("no display");
        return;
    }
    SkipPresentForTesting(true);
    for (auto _ : state)
        RenderFrame();
    SkipPresentForTesting(false);
}
BENCHMARK(BM_RenderFrameWithoutPresent)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_CrossFadeReadmePages(benchmark::State& state)
{
    if (!StartDemo()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state)
        CrossFade(g_textLayer, g_pages[0], g_pages[1], 0.4999999925494194);
}
BENCHMARK(BM_CrossFadeReadmePages)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FlipOnDummyDriver(benchmark::State& state)
{
    if (!StartDemo()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state)
        g_gfx->Flip();
}
BENCHMARK(BM_FlipOnDummyDriver)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
