#include "fractal_escape.h"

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

void EscapeCountsScalar(const float* xs, const float* ys, int n, int* counts)
{
    for (int i = 0; i < n; i++)
        counts[i] = EscapeCount(Complex(xs[i], ys[i]));
}
