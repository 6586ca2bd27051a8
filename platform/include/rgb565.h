// The display's pixel format, RGB565: red in bits 11-15, green in bits 5-10,
// blue in bits 0-4 of a 16-bit value. Shared by the program's effects and the
// platform, so that every reader and writer of a pixel agrees.
//
// Channels are 8-bit. Packing cuts each channel to its field (the low bits
// are dropped); widening repeats a field's top bits below it, so that full
// fields give 255 and empty ones 0, and a pixel widened and packed again is
// the same pixel.
#pragma once

#include <cstdint>

constexpr unsigned RGB565_RED_SHIFT = 11;
constexpr unsigned RGB565_GREEN_SHIFT = 5;
constexpr unsigned RGB565_MAX5 = 0x1F;  // the red and blue fields' largest value
constexpr unsigned RGB565_MAX6 = 0x3F;  // the green field's

constexpr std::uint16_t PackRgb565(unsigned r, unsigned g, unsigned b)
{
    return static_cast<std::uint16_t>(((r & 0xFF) >> 3) << RGB565_RED_SHIFT | ((g & 0xFF) >> 2) << RGB565_GREEN_SHIFT |
                                      (b & 0xFF) >> 3);
}

// A 5-bit field widened to 8 bits.
constexpr unsigned WidenField5(unsigned field)
{
    return field << 3 | field >> 2;
}

// A 6-bit field widened to 8 bits.
constexpr unsigned WidenField6(unsigned field)
{
    return field << 2 | field >> 4;
}

constexpr unsigned Rgb565Red(std::uint16_t pixel)
{
    return WidenField5(pixel >> RGB565_RED_SHIFT);
}

constexpr unsigned Rgb565Green(std::uint16_t pixel)
{
    return WidenField6((pixel >> RGB565_GREEN_SHIFT) & RGB565_MAX6);
}

constexpr unsigned Rgb565Blue(std::uint16_t pixel)
{
    return WidenField5(pixel & RGB565_MAX5);
}

// The pixel widened to 0xFFRRGGBB: opaque, one byte a channel.
constexpr std::uint32_t Rgb565ToArgb(std::uint16_t pixel)
{
    return 0xFF000000u | Rgb565Red(pixel) << 16 | Rgb565Green(pixel) << 8 | Rgb565Blue(pixel);
}
