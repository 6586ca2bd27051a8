/*
 * Draws the zoom window for a position t. DrawFractal stores the interpolated view in g_view,
 * locks the target and lets WalkView hand each pixel's count to a lambda that paints it.
 * InitFractal must have run first, since it fills the palette and both end views.
 */
#include "demo.h"
#include "fractal.h"
#include "fractal_walk.h"

FractalView g_view;

// t is not clamped, so values outside 0 to 1 extrapolate. Only the final result is rounded to
// float.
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
    // The reciprocal is rounded to float before it multiplies, so dividing by FRACTAL_W instead
    // could change the step's last bits and shift the picture.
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
        // The cap is tested before the magnitude, so a point that first reaches |z| = 2 on the
        // last iteration still counts as inside. For c = 2 the first z is 2, 4 >= 4 holds and the
        // count is 1.
        if (count == FRACTAL_MAX_ITER)
            return count;
        const double re = z.re;
        const double im = z.im;
        if (re * re + im * im >= 4.0)
            return count;
    }
}

void DrawFractal(IDirectDrawSurface7* target, float t)
{
    g_view = InterpolateView(t);
    g_gfx->Lock(target);
    if (g_gfx->LockedMem != nullptr) {
        WalkView(g_view, [](int column, int row, int count) {
            // A count below 100 gives an index of at most 198, within the palette. Red repeats
            // every 32 entries, so the colours repeat every 16 counts.
            const DWORD colour = count < FRACTAL_MAX_ITER ? g_palette[2 * count] : 0;
            g_gfx->PutPixel(static_cast<WORD>(column), static_cast<WORD>(row), colour, g_gfx->LockedMem,
                            g_gfx->LockedPitch);
        });
    }
    g_gfx->UnLock(target);
}
