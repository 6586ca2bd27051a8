#include "blend_row.h"

std::uint8_t BlendChannel(std::uint8_t to, std::uint8_t from, double weight)
{
    return static_cast<std::uint8_t>(static_cast<int>(to * weight + from * (1.0 - weight)));
}

// The 8-bit channels of a display pixel, as the graphics library's
// GetPixel16 reads them, and back as PutPixel16 writes them.
static void Unpack(std::uint16_t pixel, std::uint8_t* r, std::uint8_t* g, std::uint8_t* b)
{
    const unsigned red = pixel >> 11;
    const unsigned green = (pixel >> 5) & 0x3F;
    const unsigned blue = pixel & 0x1F;
    *r = static_cast<std::uint8_t>((red << 3) | (red >> 2));
    *g = static_cast<std::uint8_t>((green << 2) | (green >> 4));
    *b = static_cast<std::uint8_t>((blue << 3) | (blue >> 2));
}

static std::uint16_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void BlendRowScalar(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight)
{
    for (int i = 0; i < n; i++) {
        std::uint8_t tr, tg, tb, fr, fg, fb;
        Unpack(to[i], &tr, &tg, &tb);
        Unpack(from[i], &fr, &fg, &fb);
        dst[i] = Pack(BlendChannel(tr, fr, weight), BlendChannel(tg, fg, weight), BlendChannel(tb, fb, weight));
    }
}

BlendRowKernel BestBlendKernel()
{
    static const BlendRowKernel s_best = BlendKernels().back().run;
    return s_best;
}
