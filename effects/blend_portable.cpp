// The cross-fade's row kernels on a processor without vector kernels of its
// own: the plain loop alone.
#include "blend_row.h"

const std::vector<BlendKernel>& BlendKernels()
{
    static const std::vector<BlendKernel> s_kernels = {{"scalar", BlendRowScalar}};
    return s_kernels;
}
