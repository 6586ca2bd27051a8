// The fractal zoom: a 102 x 76 window on the Mandelbrot set whose view slides
// between the whole set (t = 0) and a deep zoom just below the real axis near
// -1.4845 (t = 1). Single precision is the working precision of every stored
// value.
//
// This header is what the program sees. Behind DrawFractal: fractal_view.h
// (the view at t and its pixels' coordinates), fractal_escape.h (the escape
// counts and their vector kernels) and fractal_threads.h (the second thread).
#pragma once

#include <windows.h>
#include <ddraw.h>

const int FRACTAL_W = 102;
const int FRACTAL_H = 76;
const int FRACTAL_MAX_ITER = 100;

// A rectangle of the complex plane.
class FractalView {
public:
    // Lower-left corner first.
    void Set(float x0, float y0, float x1, float y1);

    float xmin = 0.0f;
    float xmax = 0.0f;
    float ymin = 0.0f;
    float ymax = 0.0f;
};

class Complex {
public:
    Complex() = default;
    Complex(float r, float i) : re(r), im(i) {}

    // Each component is worked out in double and stored back as float: the
    // picture depends on exactly this rounding.
    Complex Square() const
    {
        const double r = re;
        const double i = im;
        return Complex(static_cast<float>(r * r - i * i), static_cast<float>(i * (r * 2.0)));
    }

    Complex Add(const Complex& other) const
    {
        return Complex(static_cast<float>(static_cast<double>(re) + static_cast<double>(other.re)),
                       static_cast<float>(static_cast<double>(im) + static_cast<double>(other.im)));
    }

    float re = 0.0f;
    float im = 0.0f;
};

extern FractalView g_viewStart;
extern FractalView g_viewEnd;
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
