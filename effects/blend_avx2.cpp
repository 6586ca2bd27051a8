// The cross-fade kernel on AVX2: eight pixels a step, four double lanes a
// channel. This file alone is built for AVX2; it runs only where the
// processor says it has it.
#include <immintrin.h>

#include <rgb565.h>

#include "blend_row.h"

namespace {

// 8-bit channels of eight RGB565 pixels, widened by bit replication as
// rgb565.h widens them.
struct Channels {
    __m256i r, g, b;
};

Channels Widen(__m256i pixels)
{
    const __m256i r = _mm256_srli_epi32(pixels, RGB565_RED_SHIFT);
    const __m256i g = _mm256_and_si256(_mm256_srli_epi32(pixels, RGB565_GREEN_SHIFT), _mm256_set1_epi32(RGB565_MAX6));
    const __m256i b = _mm256_and_si256(pixels, _mm256_set1_epi32(RGB565_MAX5));
    return {_mm256_or_si256(_mm256_slli_epi32(r, 3), _mm256_srli_epi32(r, 2)),
            _mm256_or_si256(_mm256_slli_epi32(g, 2), _mm256_srli_epi32(g, 4)),
            _mm256_or_si256(_mm256_slli_epi32(b, 3), _mm256_srli_epi32(b, 2))};
}

// to * weight + from * rest, truncated toward zero, low 8 bits kept.
__m128i MixHalf(__m128i to, __m128i from, __m256d weight, __m256d rest)
{
    const __m256d sum =
        _mm256_add_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(to), weight), _mm256_mul_pd(_mm256_cvtepi32_pd(from), rest));
    return _mm256_cvttpd_epi32(sum);
}

__m256i Mix(__m256i to, __m256i from, __m256d weight, __m256d rest)
{
    const __m128i low = MixHalf(_mm256_castsi256_si128(to), _mm256_castsi256_si128(from), weight, rest);
    const __m128i high = MixHalf(_mm256_extracti128_si256(to, 1), _mm256_extracti128_si256(from, 1), weight, rest);
    return _mm256_and_si256(_mm256_set_m128i(high, low), _mm256_set1_epi32(0xFF));
}

}  // namespace

void BlendRowAvx2(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight)
{
    const __m256d w = _mm256_set1_pd(weight);
    const __m256d rest = _mm256_set1_pd(1.0 - weight);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const Channels t = Widen(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i))));
        const Channels f = Widen(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i))));
        const __m256i r = Mix(t.r, f.r, w, rest);
        const __m256i g = Mix(t.g, f.g, w, rest);
        const __m256i b = Mix(t.b, f.b, w, rest);
        const __m256i packed =
            _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(_mm256_srli_epi32(r, 3), RGB565_RED_SHIFT),
                                            _mm256_slli_epi32(_mm256_srli_epi32(g, 2), RGB565_GREEN_SHIFT)),
                            _mm256_srli_epi32(b, 3));
        // Eight 32-bit values to eight 16-bit ones, in order.
        const __m256i narrowed = _mm256_permute4x64_epi64(_mm256_packus_epi32(packed, packed), 0xD8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm256_castsi256_si128(narrowed));
    }
    BlendRowScalar(to + i, from + i, dst + i, n - i, weight);
}
