// The fractal's escape kernels on AVX2: four double lanes, or eight float
// lanes that square in two double halves. This file alone is built for
// AVX2; it runs only where the processor says it has it.
#include <immintrin.h>

#include "fractal_escape_lanes.h"

namespace {

struct Avx2 {
    static constexpr int WIDTH = 4;
    using Vec = __m256d;
    static Vec Set(double value) { return _mm256_set1_pd(value); }
    // The address must be 32-byte aligned, or the load faults.
    static Vec Load(const double* values) { return _mm256_load_pd(values); }
    static Vec Add(Vec a, Vec b) { return _mm256_add_pd(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm256_sub_pd(a, b); }
    static Vec Mul(Vec a, Vec b) { return _mm256_mul_pd(a, b); }
    static Vec RoundToFloat(Vec a) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(a)); }
    static Vec GreaterEqual(Vec a, Vec b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
    // Bit i is the sign bit of lane i, so a comparison result becomes one bit per lane.
    static int LaneMask(Vec a) { return _mm256_movemask_pd(a); }
    static Vec AndNot(Vec a, Vec b) { return _mm256_andnot_pd(a, b); }
    // The inverse of LaneMask: bit i of the mask fills lane i with ones. The constants are listed
    // highest lane first, so lane 0 tests bit value 1; mask 5 selects lanes 0 and 2.
    static Vec LanesOf(int mask)
    {
        const __m256i bits = _mm256_and_si256(_mm256_set1_epi64x(mask), _mm256_set_epi64x(8, 4, 2, 1));
        return _mm256_castsi256_pd(_mm256_cmpeq_epi64(bits, _mm256_set_epi64x(8, 4, 2, 1)));
    }
};

// Adds eight-lane float vectors to the double operations it inherits. WIDTH stays 4, the lanes of
// one double half.
struct Avx2Floats : Avx2 {
    using FloatVec = __m256;
    static FloatVec SetFloats(float value) { return _mm256_set1_ps(value); }
    // Eight floats, again from a 32-byte aligned address.
    static FloatVec LoadFloats(const float* values) { return _mm256_load_ps(values); }
    // One single-precision addition gives the same float as Complex::Add, because a double sum of
    // two floats rounds back to the same value.
    static FloatVec AddFloats(FloatVec a, FloatVec b) { return _mm256_add_ps(a, b); }
    static FloatVec MulFloats(FloatVec a, FloatVec b) { return _mm256_mul_ps(a, b); }
    static FloatVec AndNotFloats(FloatVec a, FloatVec b) { return _mm256_andnot_ps(a, b); }
    static FloatVec FloatLanesOf(int mask)
    {
        // As LanesOf, for eight lanes: mask 129 selects lanes 0 and 7.
        const __m256i lanes = _mm256_set_epi32(128, 64, 32, 16, 8, 4, 2, 1);
        return _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(mask), lanes), lanes));
    }
    static Vec WidenLow(FloatVec a) { return _mm256_cvtps_pd(_mm256_castps256_ps128(a)); }
    static Vec WidenHigh(FloatVec a) { return _mm256_cvtps_pd(_mm256_extractf128_ps(a, 1)); }
    // Undoes WidenLow and WidenHigh, rounding each double to float as Complex::Square does when it
    // stores; low fills lanes 0 to 3 and high lanes 4 to 7.
    static FloatVec Narrow(Vec low, Vec high)
    {
        return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm256_cvtpd_ps(low)), _mm256_cvtpd_ps(high), 1);
    }
};

}  // namespace

void EscapeCountsAvx2(const float* xs, const float* ys, int n, int* counts)
{
    EscapeLanes<DoubleStepper<Avx2>, 4>(xs, ys, n, counts);
}

// Shares the EscapeLanes loop with EscapeCountsAvx2; only the stepper differs.
void EscapeCountsAvx2Floats(const float* xs, const float* ys, int n, int* counts)
{
    EscapeLanes<FloatStepper<Avx2Floats>, 4>(xs, ys, n, counts);
}
