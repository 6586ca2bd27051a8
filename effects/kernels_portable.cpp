// The kernels of a processor without vector kernels of its own: the plain
// loops alone.
#include "blend_row.h"
#include "escape_counts.h"

const std::vector<EscapeKernel>& EscapeKernels()
{
    static const std::vector<EscapeKernel> s_kernels = {{"scalar", EscapeCountsScalar}};
    return s_kernels;
}

const std::vector<BlendKernel>& BlendKernels()
{
    static const std::vector<BlendKernel> s_kernels = {{"scalar", BlendRowScalar}};
    return s_kernels;
}
