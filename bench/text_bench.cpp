// The text's costs: the page indicator, drawn every frame, and the three
// pages, rendered once at start-up.
#include <cstdio>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "headless_display.h"
#include "pages.h"

namespace {

// A window and g_gfx for the life of the process.
bool StartDisplay()
{
    return g_gfx != nullptr || StartHeadlessGraphics(DefWindowProcA, "bench");
}

// The sample readme, or 57 made-up lines of about its width when it is not
// there.
std::string ReadmePath()
{
    const std::string sample = std::string(DATA_DIR) + "/pelgar2.txt";
    if (std::ifstream(sample).good())
        return sample;
    const std::string made = "/tmp/text_bench_readme.txt";
    std::ofstream out(made, std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= 57; ++i)
        out << "Line " << i << " of a readme: the quick brown fox jumps over the lazy dog.\r\n";
    return made;
}

void BM_DrawPageNumber(benchmark::State& state)
{
    if (!StartDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state)
        DrawPageNumber(0, PAGE_COUNT);
}
BENCHMARK(BM_DrawPageNumber);

void BM_RenderPage(benchmark::State& state)
{
    if (!StartDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    const std::string path = ReadmePath();
    IDirectDrawSurface7* page = nullptr;
    g_gfx->CreateSurface(TEXT_W, TEXT_H, &page);
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        g_gfx->ClearSurf(0, page);
        RenderPage(page, path.c_str(), index, 19);
    }
    g_gfx->ReleaseSurface(page);
}
BENCHMARK(BM_RenderPage)->DenseRange(0, PAGE_COUNT - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
