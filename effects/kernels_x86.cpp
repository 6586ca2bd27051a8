// The vector kernels of an x86-64 processor: SSE2 always, AVX2 when the
// processor reports it.
#include "blend_row.h"
#include "escape_counts.h"

void EscapeCountsSse2(const float* xs, const float* ys, int n, int* counts);
void EscapeCountsAvx2(const float* xs, const float* ys, int n, int* counts);
void BlendRowSse2(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight);
void BlendRowAvx2(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight);

namespace {

bool HasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

}  // namespace

const std::vector<EscapeKernel>& EscapeKernels()
{
    static const std::vector<EscapeKernel> s_kernels = [] {
        std::vector<EscapeKernel> kernels = {{"scalar", EscapeCountsScalar}, {"sse2", EscapeCountsSse2}};
        if (HasAvx2())
            kernels.push_back({"avx2", EscapeCountsAvx2});
        return kernels;
    }();
    return s_kernels;
}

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
