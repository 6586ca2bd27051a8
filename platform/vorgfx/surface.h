// What an IDirectDrawSurface7 is on this platform, shared by the graphics
// library and the GDI text code that draws into surfaces.
#pragma once

#include <cstdint>
#include <vector>

#include <windows.h>

struct IDirectDrawSurface7 {
    int width = 0;
    int height = 0;
    int pitch = 0;                      // bytes per row, width * 2
    std::vector<std::uint16_t> pixels;  // RGB565, row-major, pitch / 2 per row
    DWORD keyLow = 0;
    DWORD keyHigh = 0;
    bool hasKey = false;
    bool locked = false;  // between Lock and UnLock

    std::uint16_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * (pitch / 2); }
};

// The largest side a surface or a loaded picture may have, in pixels.
constexpr int MAX_SURFACE_SIDE = 16384;
