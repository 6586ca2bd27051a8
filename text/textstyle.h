// A font and two colours, and the one way the program puts text on a
// device context.
#pragma once

#include <windows.h>

// 0xRRGGBB to a GDI colour reference (0x00BBGGRR); bits 24-31 are dropped.
COLORREF ToColorRef(DWORD rgb);

class TextStyle {
public:
    TextStyle() = default;

    // Note the order: bold before italic here, italic before bold in the
    // record. pitchAndFamily and charSet are left as they are.
    void Set(const char* face, int size, DWORD colour, DWORD background, BYTE bold, BYTE italic, BYTE underline,
             BYTE strikeOut);

    // Draws text on one line with its top-left corner at (x, y), the cells
    // filled with the background colour. Makes one font for this string and
    // deletes it; the dc's previous font is selected again, its text and
    // background colours stay at the style's.
    void Draw(const char* text, HDC dc, int x, int y) const;
    // The same for UTF-16 text, through the wide text calls.
    void Draw(const WCHAR* text, HDC dc, int x, int y) const;

    // The font Draw makes for dc, for measuring as Draw draws; the caller
    // deletes it.
    HFONT MakeFont(HDC dc) const;

    const char* face = "Times New Roman";  // referenced, not copied
    int size = 12;                         // points
    DWORD colour = 0xFFFFFF;
    DWORD background = 0x000000;
    BYTE italic = 0;
    BYTE bold = 0;
    BYTE underline = 0;
    BYTE strikeOut = 0;
    BYTE pitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    BYTE charSet = DEFAULT_CHARSET;
};
