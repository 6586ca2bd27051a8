// The device context behind an HDC: a surface to draw into and the GDI
// state the text calls keep. Made by VorGFX::GetDC, freed by ReleaseDC.
#pragma once

#include "surface.h"

struct HDC__ {
    IDirectDrawSurface7* surface = nullptr;
    HGDIOBJ font = nullptr;           // the selected font; starts as the stock font
    COLORREF textColour = 0x000000;   // GDI default: black text
    COLORREF bkColour = 0xFFFFFF;     // GDI default: white background
    int bkMode = 2;                   // OPAQUE
};

// Makes a device context for a surface, with the GDI defaults; freed with
// DeleteDeviceContext. Both live in the GDI code.
HDC NewDeviceContext(IDirectDrawSurface7* surface);
void DeleteDeviceContext(HDC dc);
