// The fractal's escape kernels on an x86-64 processor: the plain loop and
// SSE2 everywhere, AVX2 and AVX-512 where the processor has them.
#include "fractal_escape.h"
#include "x86_features.h"

void EscapeCountsSse2(const float* xs, const float* ys, int n, int* counts);
void EscapeCountsSse2Floats(const float* xs, const float* ys, int n, int* counts);
void EscapeCountsAvx2(const float* xs, const float* ys, int n, int* counts);
void EscapeCountsAvx2Floats(const float* xs, const float* ys, int n, int* counts);
void EscapeCountsAvx512(const float* xs, const float* ys, int n, int* counts);

const std::vector<EscapeKernel>& EscapeKernels()
{
    static const std::vector<EscapeKernel> s_kernels = [] {
        std::vector<EscapeKernel> kernels = {
            {"scalar", EscapeCountsScalar}, {"sse2", EscapeCountsSse2}, {"sse2-floats", EscapeCountsSse2Floats}};
        if (HasAvx2())
            kernels.push_back({"avx2", EscapeCountsAvx2});
        if (HasAvx512())
            kernels.push_back({"avx512", EscapeCountsAvx512});
        // Eight float lanes outrun eight double ones (0.19 and 0.21 of the
        // plain loop's time, effects_bench).
        if (HasAvx2())
            kernels.push_back({"avx2-floats", EscapeCountsAvx2Floats});
        return kernels;
    }();
    return s_kernels;
}
