// The device context behind an HDC: a bitmap to draw into (a surface's) and
// the GDI state the text calls keep. Made and freed by the memory surface
// store for VorGFX::GetDC and ReleaseDC (the graphics object takes a context
// back before it frees its surface); the handles of live contexts are known,
// so a released or made-up one fails quietly instead of being read. One
// thread.
#pragma once

#include <unordered_set>

#include "bitmap.h"
#include "win32_gdi.h"

// Text is always drawn over an opaque background box, the GDI default; the
// program never changes the background mode.
struct HDC__ {
    GdiBitmap* bitmap = nullptr;
    HGDIOBJ font = nullptr;          // the selected font; starts as the stock font
    COLORREF textColour = 0x000000;  // GDI default: black text
    COLORREF bkColour = 0xFFFFFF;    // GDI default: white background
};

// Makes a device context for a bitmap, with the GDI defaults; freed with
// DeleteDeviceContext.
HDC NewDeviceContext(GdiBitmap* bitmap);
void DeleteDeviceContext(HDC dc);

// Every live device context.
std::unordered_set<HDC>& LiveDeviceContexts();

// The device context behind a handle, or NULL when it is not live.
HDC__* LiveDeviceContext(HDC dc);
