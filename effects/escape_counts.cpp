/*
 * Counts points one by one through EscapeCount, and keeps the last kernel of EscapeKernels as the
 * best.
 */
#include "escape_counts.h"

#include "fractal_walk.h"

void EscapeCountsScalar(const float* xs, const float* ys, int n, int* counts)
{
    for (int i = 0; i < n; i++)
        counts[i] = EscapeCount(Complex(xs[i], ys[i]));
}

EscapeCountsKernel BestEscapeKernel()
{
    static const EscapeCountsKernel s_best = EscapeKernels().back().run;
    return s_best;
}
