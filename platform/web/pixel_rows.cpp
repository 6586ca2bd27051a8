// With wasm SIMD, eight pixels at a time: the compiler's own widening of the
// loops takes four pixels at a time through a 64-bit integer and a shuffle,
// slower than the plain loops, which the plain program runs.
#include "pixel_rows.h"

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include <rgb565.h>

int FirstDifference(const std::uint16_t* a, const std::uint16_t* b, int n)
{
    int x = 0;
#ifdef __wasm_simd128__
    for (; x + 8 <= n; x += 8) {
        const int differs = wasm_i16x8_bitmask(wasm_i16x8_ne(wasm_v128_load(a + x), wasm_v128_load(b + x)));
        if (differs != 0)
            return x + __builtin_ctz(static_cast<unsigned>(differs));
    }
#endif
    while (x < n && a[x] == b[x])
        ++x;
    return x;
}

int LastDifferenceEnd(const std::uint16_t* a, const std::uint16_t* b, int n)
{
    int x = n;
#ifdef __wasm_simd128__
    for (; x >= 8; x -= 8) {
        const int differs = wasm_i16x8_bitmask(wasm_i16x8_ne(wasm_v128_load(a + x - 8), wasm_v128_load(b + x - 8)));
        if (differs != 0)
            return x - 8 + 32 - __builtin_clz(static_cast<unsigned>(differs));
    }
#endif
    while (x > 0 && a[x - 1] == b[x - 1])
        --x;
    return x;
}

void ConvertToRgba(const std::uint16_t* pixels, std::uint8_t* out, int n)
{
    int x = 0;
#ifdef __wasm_simd128__
    for (; x + 8 <= n; x += 8) {
        const v128_t v = wasm_v128_load(pixels + x);
        const v128_t red = wasm_u16x8_shr(v, RGB565_RED_SHIFT);
        const v128_t green = wasm_v128_and(wasm_u16x8_shr(v, RGB565_GREEN_SHIFT), wasm_i16x8_splat(RGB565_MAX6));
        const v128_t blue = wasm_v128_and(v, wasm_i16x8_splat(RGB565_MAX5));
        const v128_t red8 = wasm_v128_or(wasm_i16x8_shl(red, 3), wasm_u16x8_shr(red, 2));
        const v128_t green8 = wasm_v128_or(wasm_i16x8_shl(green, 2), wasm_u16x8_shr(green, 4));
        const v128_t blue8 = wasm_v128_or(wasm_i16x8_shl(blue, 3), wasm_u16x8_shr(blue, 2));
        // Each pixel's red and green bytes, and its blue and opaque ones.
        const v128_t redGreen = wasm_v128_or(red8, wasm_i16x8_shl(green8, 8));
        const v128_t blueAlpha = wasm_v128_or(blue8, wasm_i16x8_splat(static_cast<std::int16_t>(0xFF00)));
        wasm_v128_store(out + 4 * x, wasm_i16x8_shuffle(redGreen, blueAlpha, 0, 8, 1, 9, 2, 10, 3, 11));
        wasm_v128_store(out + 4 * x + 16, wasm_i16x8_shuffle(redGreen, blueAlpha, 4, 12, 5, 13, 6, 14, 7, 15));
    }
#endif
    for (; x < n; ++x) {
        out[4 * x] = static_cast<std::uint8_t>(Rgb565Red(pixels[x]));
        out[4 * x + 1] = static_cast<std::uint8_t>(Rgb565Green(pixels[x]));
        out[4 * x + 2] = static_cast<std::uint8_t>(Rgb565Blue(pixels[x]));
        out[4 * x + 3] = 0xFF;
    }
}
