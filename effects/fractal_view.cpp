#include "fractal.h"

void FractalView::Set(float x0, float y0, float x1, float y1)
{
    xmin = x0;
    xmax = x1;
    ymin = y0;
    ymax = y1;
}
