#include <cstddef>
#include <cstdint>
#include <cstring>

#include <rgb565.h>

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
    *r = static_cast<BYTE>(Rgb565Red(value));
    *g = static_cast<BYTE>(Rgb565Green(value));
    *b = static_cast<BYTE>(Rgb565Blue(value));
}

void VorGFX::PutPixel16(WORD x, WORD y, BYTE r, BYTE g, BYTE b, BYTE* mem, LONG pitch)
{
    Store(PixelAt(x, y, mem, pitch), PackRgb565(r, g, b));
}
