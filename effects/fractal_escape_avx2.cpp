// The fractal's escape kernel on AVX2: four double lanes. This file alone is
// built for AVX2; it runs only where the processor says it has it.
#include <immintrin.h>

#include "fractal_escape_lanes.h"

namespace {

struct Avx2 {
    static constexpr int WIDTH = 4;
    using Vec = __m256d;
    static Vec Set(double value) { return _mm256_set1_pd(value); }
    static Vec Load(const double* values) { return _mm256_load_pd(values); }
    static Vec Add(Vec a, Vec b) { return _mm256_add_pd(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm256_sub_pd(a, b); }
    static Vec Mul(Vec a, Vec b) { return _mm256_mul_pd(a, b); }
    static Vec RoundToFloat(Vec a) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(a)); }
    static Vec GreaterEqual(Vec a, Vec b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
    static int LaneMask(Vec a) { return _mm256_movemask_pd(a); }
    static Vec AndNot(Vec a, Vec b) { return _mm256_andnot_pd(a, b); }
    static Vec LanesOf(int mask)
    {
        const __m256i bits = _mm256_and_si256(_mm256_set1_epi64x(mask), _mm256_set_epi64x(8, 4, 2, 1));
        return _mm256_castsi256_pd(_mm256_cmpeq_epi64(bits, _mm256_set_epi64x(8, 4, 2, 1)));
    }
};

}  // namespace

void EscapeCountsAvx2(const float* xs, const float* ys, int n, int* counts)
{
    EscapeLanes<DoubleStepper<Avx2>, 4>(xs, ys, n, counts);
}
