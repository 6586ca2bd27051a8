// The fractal's escape kernels on a processor without vector kernels of its
// own: the plain loop alone.
#include "fractal_escape.h"

const std::vector<EscapeKernel>& EscapeKernels()
{
    static const std::vector<EscapeKernel> s_kernels = {{"scalar", EscapeCountsScalar}};
    return s_kernels;
}
