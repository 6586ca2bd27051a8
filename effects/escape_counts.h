// The escape counts of the zoom window's pixels, the work of DrawFractal, on
// as many lanes as the processor has. Every lane performs the same IEEE
// operations and float roundings as EscapeCount, in the same order, so all
// kernels give the same counts.
#pragma once

#include <vector>

// counts[i] = EscapeCount(Complex(xs[i], ys[i])) for i < n.
using EscapeCountsKernel = void (*)(const float* xs, const float* ys, int n, int* counts);

struct EscapeKernel {
    const char* name;
    EscapeCountsKernel run;
};

// One pixel after the other, as EscapeCount.
void EscapeCountsScalar(const float* xs, const float* ys, int n, int* counts);

// The kernels this processor can run, the plain one first and the fastest
// last. The build supplies the list for its processor family.
const std::vector<EscapeKernel>& EscapeKernels();

// The fastest of them, chosen once.
EscapeCountsKernel BestEscapeKernel();
