// What an IDirectDrawSurface7 is on this platform: a bitmap that device
// contexts can draw into, with the graphics library's colour key and lock.
#pragma once

#include <windows.h>

#include "gdi/bitmap.h"

struct IDirectDrawSurface7 : GdiBitmap {
    DWORD keyLow = 0;
    DWORD keyHigh = 0;
    bool hasKey = false;
    bool locked = false;  // between Lock and UnLock
};

// The largest side a surface or a loaded picture may have, in pixels.
constexpr int MAX_SURFACE_SIDE = 16384;
