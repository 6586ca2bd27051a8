#include "fractal_escape.h"

#include <cmath>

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

bool SurelyInsideSet(float x, float y)
{
    // The 0.95 of the multiplier, squared.
    constexpr double MARGIN_SQUARED = 0.95 * 0.95;
    const double re = x;
    const double im = y;
    // The bulb: the 2-cycle's multiplier is 4 (c + 1).
    if (re < -0.75) {
        const double dx = re + 1.0;
        return dx * dx + im * im < MARGIN_SQUARED / 16.0;
    }
    if (re > 0.375 || im > 0.65 || im < -0.65)
        return false;
    // The cardioid: c = m / 2 - m^2 / 4 with the fixed point's multiplier m,
    // so m = 1 - sqrt(w) with w = 1 - 4c. With sqrt(w) = a + ib, |m|^2 =
    // 1 - 2a + |w|, and a = sqrt((|w| + Re w) / 2). Square roots are exact
    // IEEE operations: every platform decides alike.
    const double wRe = 1.0 - 4.0 * re;
    const double wIm = -4.0 * im;
    const double wAbs = std::sqrt(wRe * wRe + wIm * wIm);
    const double a = std::sqrt((wAbs + wRe) * 0.5);
    return 1.0 - 2.0 * a + wAbs < MARGIN_SQUARED;
}

void EscapeCountsScalar(const float* xs, const float* ys, int n, int* counts)
{
    for (int i = 0; i < n; i++)
        counts[i] = EscapeCount(Complex(xs[i], ys[i]));
}
