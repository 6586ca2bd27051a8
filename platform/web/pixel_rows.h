// The rows of pixels the page's store compares with what it shows and
// converts for the canvas: RGB565 pixels, n of them from each pointer.
#pragma once

#include <cstdint>

// Where a and b first differ; n where they do not.
int FirstDifference(const std::uint16_t* a, const std::uint16_t* b, int n);

// One past where a and b last differ; 0 where they do not.
int LastDifferenceEnd(const std::uint16_t* a, const std::uint16_t* b, int n);

// The pixels as opaque RGBA, four bytes each into out, as the display widens
// them (rgb565.h).
void ConvertToRgba(const std::uint16_t* pixels, std::uint8_t* out, int n);
