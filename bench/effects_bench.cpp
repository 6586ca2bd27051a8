// The effects' per-frame costs: the fractal window at several points of its
// zoom, and one cross-fade step over two pages of text.
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "crossfade.h"
#include "fractal.h"
#include "fractal_escape.h"
#include "fractal_view.h"
#include "headless_display.h"
#include "ratio_reporter.h"

namespace {

// A window and g_gfx for the life of the process.
bool StartDisplay()
{
    // The first benchmark to ask starts the display; later ones find g_gfx set and share it.
    return g_gfx != nullptr || StartHeadlessGraphics(DefWindowProcA, "bench");
}

// Adds up the escape counts of all pixels in the frame at t, using the scalar kernel. The sum is
// the amount of work behind a timing, which changes with the view.
long long IterationsPerFrame(float t)
{
    long long total = 0;
    WalkRows(InterpolateView(t), [&](int, const float* xs, float y) {
        int counts[FRACTAL_W];
        float ys[FRACTAL_W];
        // The walk gives one y for the whole row, but the kernel takes a y for each pixel.
        for (float& rowY : ys)
            rowY = y;
        EscapeCountsScalar(xs, ys, FRACTAL_W, counts);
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
    // Benchmark arguments are integers, so t travels in hundredths: 25 means 0.25.
    const float t = static_cast<float>(state.range(0)) / 100.0f;
    for (auto _ : state)
        DrawFractal(target, t);
    // Counted after the timed loop, so the extra pass is not part of the measurement.
    state.counters["iterations"] = static_cast<double>(IterationsPerFrame(t));
    state.SetLabel("t = " + std::to_string(t));
    g_gfx->ReleaseSurface(target);
}
// Every fractal benchmark at t = 0, .25, .5, .75 and 1, nine times over.
void OverTheZoom(benchmark::internal::Benchmark* b)
{
    // The repetitions yield the median aggregate that RatioReporter collects for its ratios.
    b->DenseRange(0, 100, 25)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

// The yardstick: the same arithmetic as a plain scalar loop, one pixel after
// the other, writing the palette's colours into a buffer.
void BM_PlainFractal(benchmark::State& state)
{
    InitFractal();
    const float t = static_cast<float>(state.range(0)) / 100.0f;
    static WORD pixels[FRACTAL_H][FRACTAL_W];
    for (auto _ : state) {
        const FractalView view = InterpolateView(t);
        const float dx = PixelStepX(view);
        const float dy = PixelStepY(view);
        // Row 0 is the top of the picture, so y starts at ymax and falls by dy a row.
        float y = view.ymax;
        for (int row = 0; row < FRACTAL_H; row++) {
            float x = view.xmin;
            for (int column = 0; column < FRACTAL_W; column++) {
                float zr = 0.0f, zi = 0.0f;
                int count = 0;
                for (;;) {
                    // Both parts of the square are taken from the old z before either is
                    // overwritten. A product of two floats is exact in double, so rounding enters
                    // only at the subtraction and the casts to float.
                    const double r = zr, i = zi;
                    const float sr = static_cast<float>(r * r - i * i);
                    const float si = static_cast<float>(i * (r * 2.0));
                    zr = static_cast<float>(static_cast<double>(sr) + static_cast<double>(x));
                    zi = static_cast<float>(static_cast<double>(si) + static_cast<double>(y));
                    // The cap is tested before the escape, so a point that escapes on the very
                    // last iteration still counts as inside and is drawn as 0.
                    if (++count == FRACTAL_MAX_ITER)
                        break;
                    const double er = zr, ei = zi;
                    // Compares the squared length with 4, which saves a square root. For x = 2, y
                    // = 0 the first pass gives z = 2, so the loop ends with a count of 1.
                    if (er * er + ei * ei >= 4.0)
                        break;
                }
                pixels[row][column] = static_cast<WORD>(count < FRACTAL_MAX_ITER ? g_palette[2 * count] : 0);
                // Stepped by repeated addition and rounded to float each time; computing xmin +
                // column * dx instead could give slightly different coordinates.
                x = static_cast<float>(static_cast<double>(x) + static_cast<double>(dx));
            }
            y = static_cast<float>(static_cast<double>(y) - static_cast<double>(dy));
        }
        // Keeps the compiler from dropping pixel writes that nothing reads.
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK(BM_PlainFractal)->Apply(OverTheZoom);

// DrawFractal's work with each kernel this processor runs (main registers
// them): walk, counts and colours, for the ratios of the narrower kernels.
void BM_FractalKernel(benchmark::State& state)
{
    // The first argument is an index into EscapeKernels(), the second is t in hundredths.
    const EscapeKernel& kernel = EscapeKernels()[static_cast<std::size_t>(state.range(0))];
    InitFractal();
    const float t = static_cast<float>(state.range(1)) / 100.0f;
    static float xs[FRACTAL_H][FRACTAL_W], ys[FRACTAL_H][FRACTAL_W];
    static int counts[FRACTAL_H][FRACTAL_W];
    static WORD pixels[FRACTAL_H][FRACTAL_W];
    for (auto _ : state) {
        // Collects the coordinates of the whole frame first, so that the kernel gets all pixels in
        // a single call.
        WalkRows(InterpolateView(t), [&](int row, const float* rowXs, float y) {
            for (int column = 0; column < FRACTAL_W; column++) {
                xs[row][column] = rowXs[column];
                ys[row][column] = y;
            }
        });
        // The rows of each array lie end to end, so the address of the first element serves for
        // the full FRACTAL_W * FRACTAL_H run.
        kernel.run(&xs[0][0], &ys[0][0], FRACTAL_W * FRACTAL_H, &counts[0][0]);
        for (int row = 0; row < FRACTAL_H; row++)
            for (int column = 0; column < FRACTAL_W; column++)
                pixels[row][column] =
                    static_cast<WORD>(counts[row][column] < FRACTAL_MAX_ITER ? g_palette[2 * counts[row][column]] : 0);
        benchmark::DoNotOptimize(pixels);
    }
    // The benchmark's name carries only the index, so the label tells which kernel ran.
    state.SetLabel(kernel.name);
}

BENCHMARK(BM_DrawFractal)->Apply(OverTheZoom);

// Nineteen lines of amber text: glyph bands 11 rows high every 16 rows, about
// a third of a band's pixels lit, so some 15% of the page is not black.
void FillTextPage(IDirectDrawSurface7* page, unsigned seed)
{
    const int lines = 19;
    // A fixed seed gives the same page on every run, while different seeds give the two pages of a
    // fade different text.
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
    // The weight is FadeFrame's at g_fadeCount 5, the middle of a fade: 1 - 5 * 0.1f, where 0.1f
    // is slightly more than a tenth.
    for (auto _ : state)
        CrossFade(dst, from, to, 0.4999999925494194);
    g_gfx->ReleaseSurface(to);
    g_gfx->ReleaseSurface(from);
    g_gfx->ReleaseSurface(dst);
}
BENCHMARK(BM_CrossFade)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The yardstick: the fade as it was before its vector kernels, pixel by
// pixel through the graphics library's channel access.
void BM_CrossFadePerPixel(benchmark::State& state)
{
    if (!StartDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    // In order: the destination, the page faded from, the page faded to.
    IDirectDrawSurface7* surfaces[3] = {};
    for (IDirectDrawSurface7*& s : surfaces)
        g_gfx->CreateSurface(TEXT_W, TEXT_H, &s);
    FillTextPage(surfaces[1], 1);
    FillTextPage(surfaces[2], 2);
    const double weight = 0.4999999925494194;
    for (auto _ : state) {
        // Cleared on every pass, because the loop skips pixels that are black in both pages and
        // relies on the destination already holding 0 there.
        g_gfx->ClearSurf(0, surfaces[0]);
        g_gfx->Lock(surfaces[1]);
        // The next Lock replaces LockedMem and LockedPitch, so each source's pair is copied first.
        // The destination is locked last and can use the members directly.
        BYTE* fromMem = g_gfx->LockedMem;
        const LONG fromPitch = g_gfx->LockedPitch;
        g_gfx->Lock(surfaces[2]);
        BYTE* toMem = g_gfx->LockedMem;
        const LONG toPitch = g_gfx->LockedPitch;
        g_gfx->Lock(surfaces[0]);
        for (int y = 0; y < TEXT_H; y++) {
            for (int x = 0; x < TEXT_W; x++) {
                const WORD px = static_cast<WORD>(x), py = static_cast<WORD>(y);
                BYTE tr, tg, tb, fr, fg, fb;
                g_gfx->GetPixel16(px, py, &tr, &tg, &tb, toMem, toPitch);
                g_gfx->GetPixel16(px, py, &fr, &fg, &fb, fromMem, fromPitch);
                if ((tr | tg | tb | fr | fg | fb) == 0)
                    continue;
                // The cast truncates: t = 255 over f = 0 gives 127.499..., stored as 127.
                auto mix = [weight](BYTE t, BYTE f) {
                    return static_cast<BYTE>(static_cast<int>(t * weight + f * (1.0 - weight)));
                };
                g_gfx->PutPixel16(px, py, mix(tr, fr), mix(tg, fg), mix(tb, fb), g_gfx->LockedMem, g_gfx->LockedPitch);
            }
        }
        g_gfx->UnLock(surfaces[0]);
        g_gfx->UnLock(surfaces[2]);
        g_gfx->UnLock(surfaces[1]);
    }
    for (IDirectDrawSurface7* s : surfaces)
        g_gfx->ReleaseSurface(s);
}
BENCHMARK(BM_CrossFadePerPixel)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // RatioReporter matches these as prefixes and swaps one for the other. "BM_CrossFade" also
    // matches the yardstick's own name, but the name built from that is no benchmark, so it is
    // skipped.
    std::vector<std::pair<std::string, std::string>> pairs = {{"BM_DrawFractal/", "BM_PlainFractal/"},
                                                              {"BM_CrossFade", "BM_CrossFadePerPixel"}};
    // Only the kernels this processor runs, past the plain first one: a
    // processor without AVX-512 is no benchmark's error.
    std::vector<std::int64_t> kernels;
    for (std::int64_t index = 1; index < static_cast<std::int64_t>(EscapeKernels().size()); ++index) {
        kernels.push_back(index);
        // The index is part of the prefix, so what remains is the zoom argument:
        // BM_FractalKernel/1/25 is compared with BM_PlainFractal/25.
        pairs.emplace_back("BM_FractalKernel/" + std::to_string(index) + "/", "BM_PlainFractal/");
    }
    // Registered here and not by macro, since the argument list depends on the processor; it must
    // happen before the benchmarks run. With no kernel past the first there is nothing to
    // register.
    if (!kernels.empty())
        benchmark::RegisterBenchmark("BM_FractalKernel", BM_FractalKernel)
            ->ArgsProduct({kernels, {0, 25, 50, 75, 100}})
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Stops the shared display once, after the last benchmark that could use it.
    StopHeadlessGraphics();
    return 0;
}
