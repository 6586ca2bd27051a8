// The fractal's escape kernels on SSE2, the x86-64 baseline: two double
// lanes, or four float lanes that square in two double halves.
#include <emmintrin.h>

#include "fractal_escape_lanes.h"

namespace {

struct Sse2 {
    static constexpr int WIDTH = 2;
    using Vec = __m128d;
    static Vec Set(double value) { return _mm_set1_pd(value); }
    // The address must be 16-byte aligned; the arrays in EscapeLanes are, and they advance by
    // WIDTH doubles, which is 16 bytes.
    static Vec Load(const double* values) { return _mm_load_pd(values); }
    static Vec Add(Vec a, Vec b) { return _mm_add_pd(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm_sub_pd(a, b); }
    static Vec Mul(Vec a, Vec b) { return _mm_mul_pd(a, b); }
    static Vec RoundToFloat(Vec a) { return _mm_cvtps_pd(_mm_cvtpd_ps(a)); }
    // An ordered comparison: a NaN lane gives false, so it does not count as escaped and runs to
    // the limit.
    static Vec GreaterEqual(Vec a, Vec b) { return _mm_cmpge_pd(a, b); }
    static int LaneMask(Vec a) { return _mm_movemask_pd(a); }
    // The first operand is the inverted one, so lanes with all bits set in a become +0.0 and the
    // others keep b.
    static Vec AndNot(Vec a, Vec b) { return _mm_andnot_pd(a, b); }
    // The intrinsic takes the high lane first, hence bit 1 before bit 0: mask 2 fills lane 1
    // alone, the numbering LaneMask uses.
    static Vec LanesOf(int mask) { return _mm_castsi128_pd(_mm_set_epi64x((mask & 2) ? -1 : 0, (mask & 1) ? -1 : 0)); }
};

struct Sse2Floats : Sse2 {
    using FloatVec = __m128;
    static FloatVec SetFloats(float value) { return _mm_set1_ps(value); }
    static FloatVec LoadFloats(const float* values) { return _mm_load_ps(values); }
    static FloatVec AddFloats(FloatVec a, FloatVec b) { return _mm_add_ps(a, b); }
    static FloatVec MulFloats(FloatVec a, FloatVec b) { return _mm_mul_ps(a, b); }
    static FloatVec AndNotFloats(FloatVec a, FloatVec b) { return _mm_andnot_ps(a, b); }
    static FloatVec FloatLanesOf(int mask)
    {
        return _mm_castsi128_ps(
            _mm_set_epi32((mask & 8) ? -1 : 0, (mask & 4) ? -1 : 0, (mask & 2) ? -1 : 0, (mask & 1) ? -1 : 0));
    }
    static Vec WidenLow(FloatVec a) { return _mm_cvtps_pd(a); }
    // Lanes 2 and 3 are moved down first, because the conversion reads only the low two floats.
    static Vec WidenHigh(FloatVec a) { return _mm_cvtps_pd(_mm_movehl_ps(a, a)); }
    static FloatVec Narrow(Vec low, Vec high) { return _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high)); }
};

}  // namespace

void EscapeCountsSse2(const float* xs, const float* ys, int n, int* counts)
{
    // Eight vectors of two lanes keep 16 pixels in flight.
    EscapeLanes<DoubleStepper<Sse2>, 8>(xs, ys, n, counts);
}

void EscapeCountsSse2Floats(const float* xs, const float* ys, int n, int* counts)
{
    EscapeLanes<FloatStepper<Sse2Floats>, 4>(xs, ys, n, counts);
}
