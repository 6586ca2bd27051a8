// The cross-fade kernel on SSE2, the x86-64 baseline: four pixels a step, two
// double lanes at a time.
#include <emmintrin.h>

#include "blend_lanes.h"

namespace {

// The anonymous namespace matters: escape_sse2.cpp defines another Sse2, with two lanes, and the
// two must not meet at link time.
struct Sse2 {
    static constexpr int WIDTH = 4;
    using Vec = __m128i;
    using Doubles = __m128d;

    // Reads exactly 8 bytes, at any alignment. Interleaving with zeros puts each pixel in the low
    // half of a 32-bit lane, so 0xFFFF stays 65535 and does not turn negative.
    static Vec Load(const std::uint16_t* pixels)
    {
        return _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels)), _mm_setzero_si128());
    }

    // Lanes must lie in 0 to 0xFFFF, as the pack saturates. 0xFFFF becomes 0x7FFF, passes the pack
    // unchanged and returns to 0xFFFF; without the shift it would be clamped to 0x7FFF.
    static void Store(std::uint16_t* pixels, Vec lanes)
    {
        // SSE2 packs only signed: shift into the signed range and back.
        const __m128i narrowed =
            _mm_add_epi16(_mm_packs_epi32(_mm_sub_epi32(lanes, _mm_set1_epi32(0x8000)), _mm_setzero_si128()),
                          _mm_set1_epi16(static_cast<short>(0x8000)));
        // Only the low four pixels are written; the upper half is filler from the pack.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels), narrowed);
    }

    static Vec Set(unsigned value) { return _mm_set1_epi32(static_cast<int>(value)); }
    static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
    static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
    static Vec ShiftLeft(Vec a, unsigned bits) { return _mm_slli_epi32(a, static_cast<int>(bits)); }
    static Vec ShiftRight(Vec a, unsigned bits) { return _mm_srli_epi32(a, static_cast<int>(bits)); }
    static Doubles SetDoubles(double value) { return _mm_set1_pd(value); }

    // The two low lanes.
    static Vec MixPair(Vec to, Vec from, Doubles weight, Doubles rest)
    {
        // The conversion truncates toward zero, as the cast in BlendChannel does, and leaves the
        // two upper lanes zero.
        return _mm_cvttpd_epi32(
            _mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(to), weight), _mm_mul_pd(_mm_cvtepi32_pd(from), rest)));
    }

    static Vec Mix(Vec to, Vec from, Doubles weight, Doubles rest)
    {
        const Vec low = MixPair(to, from, weight, rest);
        // Moving the vector down 8 bytes brings lanes 2 and 3 to where MixPair reads.
        const Vec high = MixPair(_mm_srli_si128(to, 8), _mm_srli_si128(from, 8), weight, rest);
        // The mask keeps the low 8 bits of each lane, matching BlendChannel's cast to uint8_t.
        return _mm_and_si128(_mm_unpacklo_epi64(low, high), _mm_set1_epi32(0xFF));
    }
};

}  // namespace

void BlendRowSse2(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight)
{
    BlendLanes<Sse2>(to, from, dst, n, weight);
}
