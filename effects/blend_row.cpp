/*
 * Supplies the plain row kernel, which splits each pixel into three channels and blends each with
 * BlendChannel. The tables in blend_wasm.cpp are filled through BlendChannel too, so its rounding
 * decides their pixels as well.
 */
#include "blend_row.h"

#include <rgb565.h>

std::uint8_t BlendChannel(std::uint8_t to, std::uint8_t from, double weight)
{
    // The step through int keeps the low 8 bits of a blend above 255: 255 over 0 at weight 0.5
    // gives 127, at 1.5 it gives 382 and so 126.
    return static_cast<std::uint8_t>(static_cast<int>(to * weight + from * (1.0 - weight)));
}

// The channels are widened as the graphics library's GetPixel16 reads them,
// and packed back as PutPixel16 writes them.
void BlendRowScalar(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight)
{
    for (int i = 0; i < n; i++) {
        const std::uint8_t r = BlendChannel(static_cast<std::uint8_t>(Rgb565Red(to[i])),
                                            static_cast<std::uint8_t>(Rgb565Red(from[i])), weight);
        const std::uint8_t g = BlendChannel(static_cast<std::uint8_t>(Rgb565Green(to[i])),
                                            static_cast<std::uint8_t>(Rgb565Green(from[i])), weight);
        const std::uint8_t b = BlendChannel(static_cast<std::uint8_t>(Rgb565Blue(to[i])),
                                            static_cast<std::uint8_t>(Rgb565Blue(from[i])), weight);
        dst[i] = PackRgb565(r, g, b);
    }
}
