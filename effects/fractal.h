// The fractal zoom: a 102 x 76 window on the Mandelbrot set whose view slides
// between the whole set (t = 0) and a deep zoom just below the real axis near
// -1.4845 (t = 1). Single precision is the working precision of every stored
// value.
//
// This header is what the program sees. It includes the two layers below it
// whose names the program uses: fractal_view.h (the window's size, the view
// at t and its pixels' coordinates) and fractal_escape.h (the escape counts
// and their vector kernels). Behind DrawFractal too: fractal_threads.h (the
// second thread).
#pragma once

#include <windows.h>
#include <ddraw.h>

#include "fractal_escape.h"
#include "fractal_view.h"

extern DWORD g_palette[256];  // entry i: PackColor(i, 0, 0)

// r, g, b packed for the 16-bit display: 2048 * (r % 32) + 32 * (g % 64) +
// (b % 32). The components are masked to the field widths, not scaled, so
// the palette's red repeats every 32 entries.
DWORD PackColor(BYTE r, BYTE g, BYTE b);

// Fills the palette and the two end views.
void InitFractal();

// Renders the view for t (not clamped) into the top-left 102 x 76 pixels of
// target, which must be at least that large. A target that cannot be locked
// is left alone.
void DrawFractal(IDirectDrawSurface7* target, float t);
