// The cross-fade's row kernels on an x86-64 processor: the plain loop and
// SSE2 everywhere, AVX2 where the processor has it.
#include "blend_row.h"
#include "x86_features.h"

void BlendRowSse2(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight);
void BlendRowAvx2(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight);

const std::vector<BlendKernel>& BlendKernels()
{
    static const std::vector<BlendKernel> s_kernels = [] {
        std::vector<BlendKernel> kernels = {{"scalar", BlendRowScalar}, {"sse2", BlendRowSse2}};
        if (HasAvx2())
            kernels.push_back({"avx2", BlendRowAvx2});
        return kernels;
    }();
    return s_kernels;
}
