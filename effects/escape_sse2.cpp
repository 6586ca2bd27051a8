// The escape kernel on SSE2, the x86-64 baseline: two double lanes.
#include <emmintrin.h>

#include "escape_lanes.h"
#include "escape_row.h"

namespace {

struct Sse2 {
    static constexpr int WIDTH = 2;
    using Vec = __m128d;
    static Vec Zero() { return _mm_setzero_pd(); }
    static Vec Set(double value) { return _mm_set1_pd(value); }
    // Reads exactly two floats, 8 bytes, at any alignment; a full four-float load would run past
    // the last pair of the caller's array.
    static Vec Load(const float* values)
    {
        return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(values))));
    }
    static Vec Add(Vec a, Vec b) { return _mm_add_pd(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm_sub_pd(a, b); }
    static Vec Mul(Vec a, Vec b) { return _mm_mul_pd(a, b); }
    static Vec RoundToFloat(Vec a) { return _mm_cvtps_pd(_mm_cvtpd_ps(a)); }
    static Vec And(Vec a, Vec b) { return _mm_and_pd(a, b); }
    // The first operand is the inverted one: AndNot(escaped, active) clears the escaped lanes, and
    // a cleared lane stays cleared.
    static Vec AndNot(Vec a, Vec b) { return _mm_andnot_pd(a, b); }
    // False for NaN, as the scalar >= is.
    static Vec GreaterEqual(Vec a, Vec b) { return _mm_cmpge_pd(a, b); }
    static bool AnyLane(Vec a) { return _mm_movemask_pd(a) != 0; }
    static void StoreCounts(Vec counts, int* out)
    {
        // Counts are whole numbers, so truncation loses nothing; two ints are written.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_cvttpd_epi32(counts));
    }
};

}  // namespace

void EscapeRowSse2(const float* xs, float y, int n, int* counts)
{
    // Four vectors of two lanes make groups of eight points.
    EscapeRowLanes<Sse2, 4>(xs, y, n, counts);
}
