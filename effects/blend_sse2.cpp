// The cross-fade kernel on SSE2, the x86-64 baseline: four pixels a step, two
// double lanes at a time.
#include <emmintrin.h>

#include <rgb565.h>

#include "blend_row.h"

namespace {

struct Channels {
    __m128i r, g, b;
};

// 8-bit channels of four RGB565 pixels (in 32-bit lanes), widened by bit
// replication as rgb565.h widens them.
Channels Widen(__m128i pixels)
{
    const __m128i r = _mm_srli_epi32(pixels, RGB565_RED_SHIFT);
    const __m128i g = _mm_and_si128(_mm_srli_epi32(pixels, RGB565_GREEN_SHIFT), _mm_set1_epi32(RGB565_MAX6));
    const __m128i b = _mm_and_si128(pixels, _mm_set1_epi32(RGB565_MAX5));
    return {_mm_or_si128(_mm_slli_epi32(r, 3), _mm_srli_epi32(r, 2)),
            _mm_or_si128(_mm_slli_epi32(g, 2), _mm_srli_epi32(g, 4)),
            _mm_or_si128(_mm_slli_epi32(b, 3), _mm_srli_epi32(b, 2))};
}

// to * weight + from * rest for the two low lanes, truncated toward zero.
__m128i MixPair(__m128i to, __m128i from, __m128d weight, __m128d rest)
{
    const __m128d sum = _mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(to), weight), _mm_mul_pd(_mm_cvtepi32_pd(from), rest));
    return _mm_cvttpd_epi32(sum);
}

__m128i Mix(__m128i to, __m128i from, __m128d weight, __m128d rest)
{
    const __m128i low = MixPair(to, from, weight, rest);
    const __m128i high = MixPair(_mm_srli_si128(to, 8), _mm_srli_si128(from, 8), weight, rest);
    return _mm_and_si128(_mm_unpacklo_epi64(low, high), _mm_set1_epi32(0xFF));
}

}  // namespace

void BlendRowSse2(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight)
{
    const __m128d w = _mm_set1_pd(weight);
    const __m128d rest = _mm_set1_pd(1.0 - weight);
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias32 = _mm_set1_epi32(0x8000);
    const __m128i bias16 = _mm_set1_epi16(static_cast<short>(0x8000));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i t16 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(to + i));
        const __m128i f16 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + i));
        const Channels t = Widen(_mm_unpacklo_epi16(t16, zero));
        const Channels f = Widen(_mm_unpacklo_epi16(f16, zero));
        const __m128i r = Mix(t.r, f.r, w, rest);
        const __m128i g = Mix(t.g, f.g, w, rest);
        const __m128i b = Mix(t.b, f.b, w, rest);
        const __m128i packed = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_srli_epi32(r, 3), RGB565_RED_SHIFT),
                                                         _mm_slli_epi32(_mm_srli_epi32(g, 2), RGB565_GREEN_SHIFT)),
                                            _mm_srli_epi32(b, 3));
        // SSE2 packs only signed: shift into the signed range and back.
        const __m128i narrowed = _mm_add_epi16(_mm_packs_epi32(_mm_sub_epi32(packed, bias32), zero), bias16);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), narrowed);
    }
    BlendRowScalar(to + i, from + i, dst + i, n - i, weight);
}
