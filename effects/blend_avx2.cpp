// The cross-fade kernel on AVX2: eight pixels a step, four double lanes at a
// time. This file alone is built for AVX2; it runs only where the processor
// says it has it.
#include <immintrin.h>

#include "blend_lanes.h"

namespace {

struct Avx2 {
    static constexpr int WIDTH = 8;
    using Vec = __m256i;
    using Doubles = __m256d;

    static Vec Load(const std::uint16_t* pixels)
    {
        return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels)));
    }

    static void Store(std::uint16_t* pixels, Vec lanes)
    {
        // Eight 32-bit values to eight 16-bit ones, in order.
        const __m256i narrowed = _mm256_permute4x64_epi64(_mm256_packus_epi32(lanes, lanes), 0xD8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm256_castsi256_si128(narrowed));
    }

    static Vec Set(unsigned value) { return _mm256_set1_epi32(static_cast<int>(value)); }
    static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
    static Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
    static Vec ShiftLeft(Vec a, unsigned bits) { return _mm256_slli_epi32(a, static_cast<int>(bits)); }
    static Vec ShiftRight(Vec a, unsigned bits) { return _mm256_srli_epi32(a, static_cast<int>(bits)); }
    static Doubles SetDoubles(double value) { return _mm256_set1_pd(value); }

    // Four lanes.
    static __m128i MixHalf(__m128i to, __m128i from, Doubles weight, Doubles rest)
    {
        return _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(to), weight),
                                                 _mm256_mul_pd(_mm256_cvtepi32_pd(from), rest)));
    }

    static Vec Mix(Vec to, Vec from, Doubles weight, Doubles rest)
    {
        const __m128i low = MixHalf(_mm256_castsi256_si128(to), _mm256_castsi256_si128(from), weight, rest);
        const __m128i high = MixHalf(_mm256_extracti128_si256(to, 1), _mm256_extracti128_si256(from, 1), weight, rest);
        return _mm256_and_si256(_mm256_set_m128i(high, low), _mm256_set1_epi32(0xFF));
    }
};

}  // namespace

void BlendRowAvx2(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight)
{
    BlendLanes<Avx2>(to, from, dst, n, weight);
}
