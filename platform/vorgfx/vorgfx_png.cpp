// LoadPNG: the store's decoder reads the file, and the picture is composed
// over black into the surface's RGB565 pixels here, the same on every back end.
#include <algorithm>

#include <rgb565.h>

#include "png_decode.h"
#include "vorgfx.h"
#include "vorgfx_surfaces.h"

namespace {

// Alpha over black, rounded to the nearest step.
unsigned OverBlack(unsigned channel, unsigned alpha)
{
    return (channel * alpha + 127) / 255;
}

}  // namespace

void VorGFX::LoadPNG(const char* fileName, IDirectDrawSurface7* surface)
{
    SurfaceRecord* record = m_surfaces->Find(surface);
    if (!fileName || !record || !record->Idle())
        return;
    DecodedPicture picture;
    if (!DecodePng(fileName, record->width, record->height, picture))
        return;
    SurfaceAccess access(*m_surfaces->store, surface, *record);
    if (!access.memory)
        return;
    const int width = std::min(picture.width, access.width);
    const int height = std::min(picture.height, access.height);
    EraseText(record->text, {0, 0, width, height});
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * 4;
        std::uint16_t* out = access.Row(y);
        for (int x = 0; x < width; ++x, in += 4)
            out[x] = PackRgb565(OverBlack(in[0], in[3]), OverBlack(in[1], in[3]), OverBlack(in[2], in[3]));
    }
}
