/*
 * Turns a time into a rectangle of the plane, and a rectangle into the size of one pixel.
 * InterpolateView blends the two shared end views edge by edge, and the step functions take any
 * view. Sums and products are done in double and stored as float.
 */
#include "fractal_view.h"

FractalView g_viewStart;
FractalView g_viewEnd;

void FractalView::Set(float x0, float y0, float x1, float y1)
{
    xmin = x0;
    xmax = x1;
    ymin = y0;
    ymax = y1;
}

// From 2 to 6, t = 0.25 gives 3 and t = 1.5 runs past the end to 8.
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
