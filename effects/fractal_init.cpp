/*
 * Fills the palette with reds packed for the display depth, so g_gfx must be ready first, and sets
 * both end views.
 */
#include "fractal.h"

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
