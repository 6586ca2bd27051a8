/*
 * Counts points sharing one y through EscapeCount, and keeps the last listed kernel as the best.
 */
#include "escape_row.h"

#include "fractal_walk.h"

void EscapeRowScalar(const float* xs, float y, int n, int* counts)
{
    for (int i = 0; i < n; i++)
        counts[i] = EscapeCount(Complex(xs[i], y));
}

EscapeRowKernel BestEscapeKernel()
{
    static const EscapeRowKernel s_best = EscapeKernels().back().run;
    return s_best;
}
