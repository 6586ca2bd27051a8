// The effects' per-frame costs: the Mandelbrot window at several points of
// the zoom, and one cross-fade step over two pages of text.
#include <random>

#include <benchmark/benchmark.h>

#include "crossfade.h"
#include "fractal.h"
#include "escape_row.h"
#include "fractal_walk.h"
#include "headless_display.h"

namespace {

// A window and g_gfx for the life of the process.
bool StartDisplay()
{
    return g_gfx != nullptr || StartHeadlessGraphics(DefWindowProcA, "bench");
}

long long IterationsPerFrame(float t)
{
    long long total = 0;
    WalkRows(InterpolateView(t), [&](int, const float* xs, float y) {
        int counts[FRACTAL_W];
        EscapeRowScalar(xs, y, FRACTAL_W, counts);
        for (int count : counts)
            total += count;
    });
    return total;
}

void BM_DrawFractal(benchmark::State& state)
{
    if (!StartDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    InitFractal();
    IDirectDrawSurface7* target = nullptr;
    g_gfx->CreateSurface(FRACTAL_W, FRACTAL_H, &target);
    const float t = static_cast<float>(state.range(0)) / 100.0f;
    for (auto _ : state)
        DrawFractal(target, t);
    state.counters["iterations"] = static_cast<double>(IterationsPerFrame(t));
    state.SetLabel("t = " + std::to_string(t));
    g_gfx->ReleaseSurface(target);
}
BENCHMARK(BM_DrawFractal)
    ->Arg(0)
    ->Arg(25)
    ->Arg(50)
    ->Arg(75)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Nineteen lines of amber text: glyph bands 11 rows high every 16 rows, about
// a third of a band's pixels lit, so some 15% of the page is not black.
void FillTextPage(IDirectDrawSurface7* page, unsigned seed)
{
    const int lines = 19;
    std::mt19937 rng(seed);
    g_gfx->ClearSurf(0, page);
    g_gfx->Lock(page);
    for (int line = 0; line < lines; line++) {
        const int top = 20 + 16 * line;
        const int length = 300 + static_cast<int>(rng() % 250);
        for (int y = top; y < top + 11 && y < TEXT_H; y++) {
            for (int x = 20; x < 20 + length && x < TEXT_W; x++) {
                if (rng() % 100 < 33)
                    g_gfx->PutPixel16(static_cast<WORD>(x), static_cast<WORD>(y), 0xFF, 0xB0, 0x00, g_gfx->LockedMem,
                                      g_gfx->LockedPitch);
            }
        }
    }
    g_gfx->UnLock(page);
}

void BM_CrossFade(benchmark::State& state)
{
    if (!StartDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    IDirectDrawSurface7* dst = nullptr;
    IDirectDrawSurface7* from = nullptr;
    IDirectDrawSurface7* to = nullptr;
    g_gfx->CreateSurface(TEXT_W, TEXT_H, &dst);
    g_gfx->CreateSurface(TEXT_W, TEXT_H, &from);
    g_gfx->CreateSurface(TEXT_W, TEXT_H, &to);
    FillTextPage(from, 1);
    FillTextPage(to, 2);
    for (auto _ : state)
        CrossFade(dst, from, to, 0.4999999925494194);
    g_gfx->ReleaseSurface(to);
    g_gfx->ReleaseSurface(from);
    g_gfx->ReleaseSurface(dst);
}
BENCHMARK(BM_CrossFade)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopHeadlessGraphics();
    return 0;
}
