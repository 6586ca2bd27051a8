#include "textstyle.h"

#include <algorithm>
#include <climits>
#include <cstring>

COLORREF ToColorRef(DWORD rgb)
{
    return (rgb & 0x00FF00) | ((rgb >> 16) & 0xFF) | ((rgb << 16) & 0xFF0000);
}

void TextStyle::Set(const char* face, int size, DWORD colour, DWORD background, BYTE bold, BYTE italic, BYTE underline,
                    BYTE strikeOut)
{
    this->face = face;
    this->size = size;
    this->colour = colour;
    this->background = background;
    this->bold = bold;
    this->italic = italic;
    this->underline = underline;
    this->strikeOut = strikeOut;
}

HFONT TextStyle::MakeFont(HDC dc) const
{
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);

    LOGFONTA lf = {};
    // Negative: an em height, not a cell height.
    lf.lfHeight = static_cast<LONG>(-static_cast<long long>(MulDiv(size, dpi, 72)));
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = pitchAndFamily;
    // A longer name is cut to fit; the zeroed record supplies the terminator.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

void TextStyle::Draw(const char* text, HDC dc, int x, int y) const
{
    const int n = static_cast<int>(std::min<std::size_t>(std::strlen(text), INT_MAX));
    HFONT font = MakeFont(dc);
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkColor(dc, ToColorRef(background));
    SetTextColor(dc, ToColorRef(colour));

    SIZE extent = {};
    GetTextExtentPoint32A(dc, text, n, &extent);
    const RECT box = {x, y, static_cast<LONG>(static_cast<long long>(x) + extent.cx),
                      static_cast<LONG>(static_cast<long long>(y) + extent.cy)};
    ExtTextOutA(dc, x, y, 0, &box, text, static_cast<UINT>(n), nullptr);

    SelectObject(dc, previous);
    DeleteObject(font);
}
