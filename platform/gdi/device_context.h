// The device context behind an HDC: a surface to draw into and the GDI state
// the text calls keep. Made by VorGFX::GetDC, freed by ReleaseDC; the handles
// of live contexts are known, so a released or made-up one fails quietly
// instead of being read. One thread.
#pragma once

#include <unordered_set>

#include "vorgfx/surface.h"

// Text is always drawn over an opaque background box, the GDI default; the
// program never changes the background mode.
struct HDC__ {
    IDirectDrawSurface7* surface = nullptr;  // NULL once the surface is released
    HGDIOBJ font = nullptr;                  // the selected font; starts as the stock font
    COLORREF textColour = 0x000000;          // GDI default: black text
    COLORREF bkColour = 0xFFFFFF;            // GDI default: white background
};

// Makes a device context for a surface, with the GDI defaults; freed with
// DeleteDeviceContext.
HDC NewDeviceContext(IDirectDrawSurface7* surface);
void DeleteDeviceContext(HDC dc);

// Called as a surface is released: every live context drawing into it is
// left without a surface, so drawing through it fails instead of writing
// into freed memory.
void DetachDeviceContexts(const IDirectDrawSurface7* surface);

// Every live device context.
std::unordered_set<HDC>& LiveDeviceContexts();

// The device context behind a handle, or NULL when it is not live.
HDC__* LiveDeviceContext(HDC dc);
