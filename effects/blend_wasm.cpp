// The cross-fade's row kernels in WebAssembly: the plain loop, and the SSE2
// kernel as wasm SIMD runs it (emscripten's SSE2 headers).
#include "blend_row.h"

void BlendRowSse2(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight);

const std::vector<BlendKernel>& BlendKernels()
{
    static const std::vector<BlendKernel> s_kernels = {{"scalar", BlendRowScalar}, {"sse2", BlendRowSse2}};
    return s_kernels;
}
