// The escape kernel on AVX2: four double lanes. This file alone is built for
// AVX2; it runs only where the processor says it has it.
#include <immintrin.h>

#include "escape_lanes.h"
#include "escape_row.h"

namespace {

struct Avx2 {
    static constexpr int WIDTH = 4;
    using Vec = __m256d;
    static Vec Zero() { return _mm256_setzero_pd(); }
    static Vec Set(double value) { return _mm256_set1_pd(value); }
    static Vec Load(const float* values) { return _mm256_cvtps_pd(_mm_loadu_ps(values)); }
    static Vec Add(Vec a, Vec b) { return _mm256_add_pd(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm256_sub_pd(a, b); }
    static Vec Mul(Vec a, Vec b) { return _mm256_mul_pd(a, b); }
    static Vec RoundToFloat(Vec a) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(a)); }
    static Vec And(Vec a, Vec b) { return _mm256_and_pd(a, b); }
    static Vec AndNot(Vec a, Vec b) { return _mm256_andnot_pd(a, b); }
    static Vec GreaterEqual(Vec a, Vec b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
    static bool AnyLane(Vec a) { return _mm256_movemask_pd(a) != 0; }
    static void StoreCounts(Vec counts, int* out)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_cvttpd_epi32(counts));
    }
};

}  // namespace

void EscapeRowAvx2(const float* xs, float y, int n, int* counts)
{
    EscapeRowLanes<Avx2, 2>(xs, y, n, counts);
}
