#include "fractal.h"

#include <algorithm>

#include "escape_counts.h"
#include "helper_thread.h"
#include "fractal_walk.h"
#include "surfaces.h"

void FractalView::Set(float x0, float y0, float x1, float y1)
{
    xmin = x0;
    xmax = x1;
    ymin = y0;
    ymax = y1;
}

DWORD PackColorForBpp(BYTE r, BYTE g, BYTE b, BYTE bpp)
{
    // The components are masked to the field widths, not scaled.
    switch (bpp) {
    case 15:
        return 1024u * (r % 32u) + 32u * (g % 32u) + (b % 32u);
    case 16:
        return 2048u * (r % 32u) + 32u * (g % 64u) + (b % 32u);
    default:
        return 65536u * r + 256u * g + b;
    }
}

DWORD PackColor(BYTE r, BYTE g, BYTE b)
{
    return PackColorForBpp(r, g, b, g_gfx->GetBpp());
}

FractalView g_viewStart;
FractalView g_viewEnd;
DWORD g_palette[256];

void InitFractal()
{
    for (int i = 0; i < 256; i++)
        g_palette[i] = PackColor(static_cast<BYTE>(i), 0, 0);
    g_viewStart.Set(-2.25f, -1.5f, 1.5f, 1.5f);
    g_viewEnd.Set(-1.4845157f, -0.00021843426f, -1.4844669f, -0.00018185377f);
}

static float Lerp(float from, float to, float t)
{
    return static_cast<float>(static_cast<double>(from) +
                              (static_cast<double>(to) - static_cast<double>(from)) * static_cast<double>(t));
}

FractalView InterpolateView(float t)
{
    FractalView view;
    view.xmin = Lerp(g_viewStart.xmin, g_viewEnd.xmin, t);
    view.xmax = Lerp(g_viewStart.xmax, g_viewEnd.xmax, t);
    view.ymin = Lerp(g_viewStart.ymin, g_viewEnd.ymin, t);
    view.ymax = Lerp(g_viewStart.ymax, g_viewEnd.ymax, t);
    return view;
}

float PixelStepX(const FractalView& view)
{
    const float inverseWidth = 1.0f / FRACTAL_W;
    return static_cast<float>((static_cast<double>(view.xmax) - static_cast<double>(view.xmin)) *
                              static_cast<double>(inverseWidth));
}

float PixelStepY(const FractalView& view)
{
    const float inverseHeight = 1.0f / FRACTAL_H;
    return static_cast<float>((static_cast<double>(view.ymax) - static_cast<double>(view.ymin)) *
                              static_cast<double>(inverseHeight));
}

int EscapeCount(const Complex& c)
{
    Complex z;
    int count = 0;
    for (;;) {
        z = z.Square().Add(c);
        count++;
        if (count == FRACTAL_MAX_ITER)
            return count;
        const double re = z.re;
        const double im = z.im;
        if (re * re + im * im >= 4.0)
            return count;
    }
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
