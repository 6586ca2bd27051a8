// The pixels a device context draws into: RGB565, row by row. The graphics
// library's surfaces are bitmaps with a colour key and a lock added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawn_text.h"

struct GdiBitmap {
    int width = 0;
    int height = 0;
    int pitch = 0;                      // bytes per row, width * 2
    std::vector<std::uint16_t> pixels;  // RGB565, row-major, pitch / 2 per row
    // The strings drawn since the bitmap's owner last took them, in order.
    std::vector<DrawnText> drawnText;

    std::uint16_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * (pitch / 2); }
};
