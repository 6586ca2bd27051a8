#include "fractal.h"

#include <algorithm>

#include "fractal_escape.h"
#include "fractal_threads.h"
#include "fractal_view.h"
#include "surfaces.h"

DWORD g_palette[256];

DWORD PackColor(BYTE r, BYTE g, BYTE b)
{
    return 2048u * (r % 32u) + 32u * (g % 64u) + (b % 32u);
}

void InitFractal()
{
    for (int i = 0; i < 256; i++)
        g_palette[i] = PackColor(static_cast<BYTE>(i), 0, 0);
    g_viewStart.Set(-2.25f, -1.5f, 1.5f, 1.5f);
    g_viewEnd.Set(-1.4845157f, -0.00021843426f, -1.4844669f, -0.00018185377f);
}

namespace {

// The window's points that need counting, row by row, each with its place
// in the window, in bands that the two threads take in turn as each becomes
// free.
struct FractalWork {
    float xs[FRACTAL_H * FRACTAL_W];
    float ys[FRACTAL_H * FRACTAL_W];
    int pixel[FRACTAL_H * FRACTAL_W];
    int counts[FRACTAL_H * FRACTAL_W];
    int n;
};

constexpr int BAND_POINTS = 8 * FRACTAL_W;

void CountBand(void* context, int band)
{
    FractalWork& work = *static_cast<FractalWork*>(context);
    const int start = band * BAND_POINTS;
    const int end = std::min(start + BAND_POINTS, work.n);
    BestEscapeKernel()(work.xs + start, work.ys + start, end - start, work.counts + start);
}

}  // namespace

void DrawFractal(IDirectDrawSurface7* target, float t)
{
    const FractalView view = InterpolateView(t);
    g_gfx->Lock(target);
    if (g_gfx->LockedMem != nullptr) {
        static FractalWork s_work;
        s_work.n = 0;
        // The points surely inside are black at once; the others are counted
        // and then painted by their counts.
        WalkRows(view, [](int row, const float* xs, float y) {
            for (int column = 0; column < FRACTAL_W; column++) {
                if (SurelyInsideSet(xs[column], y)) {
                    g_gfx->PutPixel(static_cast<WORD>(column), static_cast<WORD>(row), 0, g_gfx->LockedMem,
                                    g_gfx->LockedPitch);
                    continue;
                }
                s_work.xs[s_work.n] = xs[column];
                s_work.ys[s_work.n] = y;
                s_work.pixel[s_work.n++] = row * FRACTAL_W + column;
            }
        });
        RunShared(CountBand, &s_work, (s_work.n + BAND_POINTS - 1) / BAND_POINTS);
        for (int i = 0; i < s_work.n; i++) {
            const int count = s_work.counts[i];
            const DWORD colour = count < FRACTAL_MAX_ITER ? g_palette[2 * count] : 0;
            g_gfx->PutPixel(static_cast<WORD>(s_work.pixel[i] % FRACTAL_W),
                            static_cast<WORD>(s_work.pixel[i] / FRACTAL_W), colour, g_gfx->LockedMem,
                            g_gfx->LockedPitch);
        }
    }
    g_gfx->UnLock(target);
}
