// The fractal's escape kernel on AVX-512: eight double lanes. This file alone
// is built for AVX-512 (F and DQ); it runs only where the processor says it
// has both.
#include <immintrin.h>

#include "fractal_escape_lanes.h"

namespace {

struct Avx512 {
    static constexpr int WIDTH = 8;
    using Vec = __m512d;
    static constexpr __mmask8 ALL = 0xFF;
    static Vec Set(double value) { return _mm512_set1_pd(value); }
    static Vec Load(const double* values) { return _mm512_load_pd(values); }
    static Vec Add(Vec a, Vec b) { return _mm512_add_pd(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm512_sub_pd(a, b); }
    static Vec Mul(Vec a, Vec b) { return _mm512_mul_pd(a, b); }
    // The zero-masking forms with every lane selected are the plain
    // conversions; GCC 12's unmasked ones read an uninitialised operand.
    static Vec RoundToFloat(Vec a) { return _mm512_maskz_cvtps_pd(ALL, _mm512_maskz_cvtpd_ps(ALL, a)); }
    static Vec GreaterEqual(Vec a, Vec b) { return LanesOf(_mm512_cmp_pd_mask(a, b, _CMP_GE_OQ)); }
    static int LaneMask(Vec a) { return _mm512_movepi64_mask(_mm512_castpd_si512(a)); }
    static Vec AndNot(Vec a, Vec b) { return _mm512_andnot_pd(a, b); }
    static Vec LanesOf(int mask) { return _mm512_castsi512_pd(_mm512_movm_epi64(static_cast<__mmask8>(mask))); }
};

}  // namespace

void EscapeCountsAvx512(const float* xs, const float* ys, int n, int* counts)
{
    EscapeLanes<DoubleStepper<Avx512>, 4>(xs, ys, n, counts);
}
