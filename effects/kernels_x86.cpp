// The vector kernels of an x86-64 processor: SSE2 always, AVX2 and AVX-512
// when the processor reports them.
#include "blend_row.h"
#include "escape_counts.h"

void EscapeCountsSse2(const float* xs, const float* ys, int n, int* counts);
void EscapeCountsAvx2(const float* xs, const float* ys, int n, int* counts);
void EscapeCountsAvx512(const float* xs, const float* ys, int n, int* counts);
void BlendRowSse2(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight);
void BlendRowAvx2(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight);

namespace {

bool HasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool HasAvx512()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
}

// The plain loop and SSE2 everywhere, AVX2 and AVX-512 where the processor
// has them and the kernel exists.
template <typename Kernel>
std::vector<Kernel> ForThisProcessor(decltype(Kernel::run) scalar, decltype(Kernel::run) sse2,
                                     decltype(Kernel::run) avx2, decltype(Kernel::run) avx512 = nullptr)
{
    std::vector<Kernel> kernels = {{"scalar", scalar}, {"sse2", sse2}};
    if (HasAvx2())
        kernels.push_back({"avx2", avx2});
    if (avx512 != nullptr && HasAvx512())
        kernels.push_back({"avx512", avx512});
    return kernels;
}

}  // namespace

const std::vector<EscapeKernel>& EscapeKernels()
{
    static const std::vector<EscapeKernel> s_kernels =
        ForThisProcessor<EscapeKernel>(EscapeCountsScalar, EscapeCountsSse2, EscapeCountsAvx2, EscapeCountsAvx512);
    return s_kernels;
}

const std::vector<BlendKernel>& BlendKernels()
{
    static const std::vector<BlendKernel> s_kernels =
        ForThisProcessor<BlendKernel>(BlendRowScalar, BlendRowSse2, BlendRowAvx2);
    return s_kernels;
}
