// The escape counts of the fractal window's pixels, the work of DrawFractal:
// EscapeCount defines one, and the kernels count many at once on as many
// lanes as the processor has. Every lane performs the same IEEE operations
// and float roundings as EscapeCount, in the same order, so all kernels give
// the same counts.
#pragma once

#include <vector>

const int FRACTAL_MAX_ITER = 100;

// z and c of the escape loop: stored in float, worked in double.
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

// Iterations of z = z^2 + c from 0 until |z|^2 >= 4, or FRACTAL_MAX_ITER when
// that is not reached before the last one.
int EscapeCount(const Complex& c);

// True only for points whose count is known without counting: those deep in
// the main cardioid or in the period-2 bulb, where the orbit is drawn into an
// attracting fixed point or 2-cycle whose multiplier is at most 0.95 in
// modulus, so that no rounding of the float steps can carry it out to
// |z| = 2. EscapeCount gives FRACTAL_MAX_ITER for every one of them; near
// the edges, where the attraction is weak, it answers false.
bool SurelyInsideSet(float x, float y);

// counts[i] = EscapeCount(Complex(xs[i], ys[i])) for i < n.
using EscapeCountsKernel = void (*)(const float* xs, const float* ys, int n, int* counts);

struct EscapeKernel {
    const char* name;
    EscapeCountsKernel run;
};

// One pixel after the other, as EscapeCount.
void EscapeCountsScalar(const float* xs, const float* ys, int n, int* counts);

// The kernels this processor can run, the plain one first and the fastest
// last. The build supplies the list for its processor family:
// fractal_escape_x86.cpp or fractal_escape_portable.cpp.
const std::vector<EscapeKernel>& EscapeKernels();

// The fastest of them, chosen once.
inline EscapeCountsKernel BestEscapeKernel()
{
    static const EscapeCountsKernel s_best = EscapeKernels().back().run;
    return s_best;
}
