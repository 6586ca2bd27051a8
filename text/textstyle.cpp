/*
 * Turns a style's face, point size, colours and flags into the GDI calls that put one string on a
 * device context. Both Draw overloads pass through the template DrawWith, which makes a font for
 * the call, sets the colours, measures, draws and puts the previous font back. Measure and Output
 * are overloaded on the character type to pick the ANSI or the wide call.
 */
#include "textstyle.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

COLORREF ToColorRef(DWORD rgb)
{
    // Green stays in place while red and blue swap ends: 0xFABA0E becomes 0x0EBAFA.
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
    // A point is 1/72 inch, so size 10 at 96 dpi gives 13 pixels, and lfHeight is -13.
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

namespace {

BOOL Measure(HDC dc, const char* text, int n, SIZE* extent)
{
    return GetTextExtentPoint32A(dc, text, n, extent);
}

BOOL Measure(HDC dc, const WCHAR* text, int n, SIZE* extent)
{
    return GetTextExtentPoint32W(dc, text, n, extent);
}

BOOL Output(HDC dc, int x, int y, const RECT* box, const char* text, int n)
{
    return ExtTextOutA(dc, x, y, 0, box, text, static_cast<UINT>(n), nullptr);
}

BOOL Output(HDC dc, int x, int y, const RECT* box, const WCHAR* text, int n)
{
    return ExtTextOutW(dc, x, y, 0, box, text, static_cast<UINT>(n), nullptr);
}

template <typename Char>
void DrawWith(const TextStyle& style, const Char* text, HDC dc, int x, int y)
{
    const int n = static_cast<int>(std::min<std::size_t>(std::char_traits<Char>::length(text), INT_MAX));
    HFONT font = style.MakeFont(dc);
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkColor(dc, ToColorRef(style.background));
    SetTextColor(dc, ToColorRef(style.colour));

    SIZE extent = {};
    Measure(dc, text, n, &extent);
    const RECT box = {x, y, static_cast<LONG>(static_cast<long long>(x) + extent.cx),
                      static_cast<LONG>(static_cast<long long>(y) + extent.cy)};
    // With options 0, the colour behind the glyphs depends on the dc's background mode being
    // OPAQUE, the default of a new dc.
    Output(dc, x, y, &box, text, n);

    // The previous font goes back first, since a font must not be deleted while a dc has it
    // selected.
    SelectObject(dc, previous);
    DeleteObject(font);
}

}  // namespace

void TextStyle::Draw(const char* text, HDC dc, int x, int y) const
{
    DrawWith(*this, text, dc, x, y);
}

void TextStyle::Draw(const WCHAR* text, HDC dc, int x, int y) const
{
    DrawWith(*this, text, dc, x, y);
}
