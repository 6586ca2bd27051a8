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

// The window's points row by row, counted in bands of rows that the two
// threads take in turn as each becomes free.
struct FractalWork {
    float xs[FRACTAL_H * FRACTAL_W];
    float ys[FRACTAL_H * FRACTAL_W];
    int counts[FRACTAL_H * FRACTAL_W];
};

constexpr int BAND_ROWS = 8;
constexpr int BANDS = (FRACTAL_H + BAND_ROWS - 1) / BAND_ROWS;

void CountBand(void* context, int band)
{
    FractalWork& work = *static_cast<FractalWork*>(context);
    const int start = band * BAND_ROWS * FRACTAL_W;
    const int end = std::min((band + 1) * BAND_ROWS, FRACTAL_H) * FRACTAL_W;
    BestEscapeKernel()(work.xs + start, work.ys + start, end - start, work.counts + start);
}

}  // namespace

void DrawFractal(IDirectDrawSurface7* target, float t)
{
    const FractalView view = InterpolateView(t);
    g_gfx->Lock(target);
    if (g_gfx->LockedMem != nullptr) {
        static FractalWork s_work;
        WalkRows(view, [](int row, const float* xs, float y) {
            const int slot = row * FRACTAL_W;
            for (int column = 0; column < FRACTAL_W; column++) {
                s_work.xs[slot + column] = xs[column];
                s_work.ys[slot + column] = y;
            }
        });
        RunShared(CountBand, &s_work, BANDS);
        for (int row = 0; row < FRACTAL_H; row++) {
            const int* counts = s_work.counts + row * FRACTAL_W;
            for (int column = 0; column < FRACTAL_W; column++) {
                const DWORD colour = counts[column] < FRACTAL_MAX_ITER ? g_palette[2 * counts[column]] : 0;
                g_gfx->PutPixel(static_cast<WORD>(column), static_cast<WORD>(row), colour, g_gfx->LockedMem,
                                g_gfx->LockedPitch);
            }
        }
    }
    g_gfx->UnLock(target);
}
