// Device contexts on real surfaces for the GDI tests, and fonts to draw with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx_fixture.h"

struct FontRequest {
    const char* face = "Verdana";
    LONG height = -13;
    LONG weight = FW_NORMAL;
    BYTE italic = 0;
    BYTE underline = 0;
    BYTE strikeOut = 0;
    BYTE pitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
};

// A non-black value no text in these tests is drawn with, to see what a
// call left alone.
const std::uint16_t MARKER = 0x1234;

class GdiTest : public GfxTest {
protected:
    // A width x height surface filled with MARKER.
    IDirectDrawSurface7* MarkedSurface(int width, int height);

    // Draws n bytes of text with ExtTextOutA at (x, y), in the font, with
    // the colours given as 0x00BBGGRR; the font is deleted again.
    void DrawText(IDirectDrawSurface7* surface, const FontRequest& font, const char* text, int n, int x, int y,
                  COLORREF textColour = RGB(255, 255, 255), COLORREF bkColour = RGB(0, 0, 255), UINT options = 0,
                  const RECT* rect = nullptr);

    // GetTextExtentPoint32A of n bytes in the font.
    SIZE Extent(const FontRequest& font, const char* text, int n);

    // The pixels DrawText leaves on a fresh marked surface.
    std::vector<std::uint16_t> Rendered(int width, int height, const FontRequest& font, const std::string& text, int x,
                                        int y);
};

HFONT MakeFont(const FontRequest& request);
