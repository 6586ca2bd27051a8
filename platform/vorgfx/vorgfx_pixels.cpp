#include <cstdint>
#include <cstring>

#include "vorgfx.h"

// memcpy keeps the 16-bit access free of alignment and aliasing assumptions
// about the caller's memory; it compiles to one load or store.
namespace {

BYTE* PixelAt(WORD x, WORD y, BYTE* mem, LONG pitch)
{
    return mem + static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(x) * 2;
}

void Store(BYTE* at, std::uint16_t value)
{
    std::memcpy(at, &value, sizeof value);
}

}  // namespace

void VorGFX::PutPixel(WORD x, WORD y, DWORD colour, BYTE* mem, LONG pitch)
{
    Store(PixelAt(x, y, mem, pitch), static_cast<std::uint16_t>(colour));
}

void VorGFX::GetPixel16(WORD x, WORD y, BYTE* r, BYTE* g, BYTE* b, BYTE* mem, LONG pitch)
{
    std::uint16_t value;
    std::memcpy(&value, PixelAt(x, y, mem, pitch), sizeof value);
    const unsigned red = value >> 11;
    const unsigned green = (value >> 5) & 0x3F;
    const unsigned blue = value & 0x1F;
    *r = static_cast<BYTE>((red << 3) | (red >> 2));
    *g = static_cast<BYTE>((green << 2) | (green >> 4));
    *b = static_cast<BYTE>((blue << 3) | (blue >> 2));
}

void VorGFX::PutPixel16(WORD x, WORD y, BYTE r, BYTE g, BYTE b, BYTE* mem, LONG pitch)
{
    Store(PixelAt(x, y, mem, pitch), static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)));
}
