// The fractal's escape kernels in WebAssembly: the plain loop, and the SSE2
// kernel as wasm SIMD runs it (emscripten's SSE2 headers), which every
// current browser has; the lanes do the same IEEE operations either way.
#include "fractal_escape.h"

void EscapeCountsSse2(const float* xs, const float* ys, int n, int* counts);

const std::vector<EscapeKernel>& EscapeKernels()
{
    static const std::vector<EscapeKernel> s_kernels = {{"scalar", EscapeCountsScalar}, {"sse2", EscapeCountsSse2}};
    return s_kernels;
}
