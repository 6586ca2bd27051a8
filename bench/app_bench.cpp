// The cost of one frame of the presentation on the sample release: the
// composition alone (artwork, text layer, indicator, zoom; no present), a
// fade frame's blend of two rendered readme pages, and the present alone on
// SDL's dummy video driver.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "crossfade.h"
#include "demo.h"
#include "headless_display.h"
#include "testing/display_choice.h"

namespace {

// The presentation started in data/, on a display that shows its frames or
// on one that shows nothing; started again when the other is asked for.
bool StartDemo(bool present)
{
    static bool s_started = false;
    static bool s_presenting = false;
    if (s_started && s_presenting == present)
        return g_gfx != nullptr;
    if (s_started) {
        ShutdownDemo();
        StopHeadlessGraphics();
    }
    s_started = true;
    s_presenting = present;
    UseDisplayForTesting(present ? TestDisplay::Live : TestDisplay::Capture);
    if (chdir(DATA_DIR) != 0 || !OpenHeadlessWindow(WndProc, "bench"))
        return false;
    g_hWnd = HeadlessWindow();
    InitDemo();
    g_state = STATE_SHOW;
    return g_gfx != nullptr;
}

void BM_RenderFrameWithoutPresent(benchmark::State& state)
{
    if (!StartDemo(false)) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state)
        RenderFrame();
}
BENCHMARK(BM_RenderFrameWithoutPresent)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_CrossFadeReadmePages(benchmark::State& state)
{
    if (!StartDemo(false)) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state)
        CrossFade(g_textLayer, g_pages[0], g_pages[1], 0.4999999925494194);
}
BENCHMARK(BM_CrossFadeReadmePages)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FlipOnDummyDriver(benchmark::State& state)
{
    if (!StartDemo(true)) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state)
        g_gfx->Flip();
}
BENCHMARK(BM_FlipOnDummyDriver)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
