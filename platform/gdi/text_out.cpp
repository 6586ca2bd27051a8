/*
 * Measures, indexes and draws strings for the GDI text calls. Each entry point checks its
 * arguments and decodes the text into Characters, so the A and W forms share the same code from
 * there on. Drawing fills the background, blends the glyphs, records the string on the bitmap for
 * the text layer and adds the underline and strike-out bars. It is all cut to one clip box that
 * never reaches outside the bitmap, which is what lets the pixel loops run without bounds checks.
 */
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <rgb565.h>

#include "codepage.h"
#include "device_context.h"
#include "font.h"
#include "objects.h"
#include "unicode.h"

namespace {

struct Channels {
    int r;
    int g;
    int b;
};

// A COLORREF keeps red in its lowest byte: 0x0000FF gives r 255, g 0, b 0.
Channels FromColorRef(COLORREF colour)
{
    return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>((colour >> 16) & 0xFF)};
}

std::uint16_t ToRgb565(Channels c)
{
    return PackRgb565(static_cast<unsigned>(c.r), static_cast<unsigned>(c.g), static_cast<unsigned>(c.b));
}

Channels FromRgb565(std::uint16_t pixel)
{
    return {static_cast<int>(Rgb565Red(pixel)), static_cast<int>(Rgb565Green(pixel)),
            static_cast<int>(Rgb565Blue(pixel))};
}

// Half-open, in 64 bits: text placed near the ends of the int range must
// not overflow on its way to being clipped away.
struct Box {
    long long left;
    long long top;
    long long right;
    long long bottom;
};

// Boxes that do not overlap give a result whose right is not past its left, or whose bottom is not
// past its top. Callers treat that as empty.
Box Intersect(const Box& a, const Box& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

Box FromRect(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// box must lie inside the bitmap.
void Fill(GdiBitmap& bitmap, const Box& box, std::uint16_t value)
{
    // An inverted box would hand std::fill a reversed range. One inverted from top to bottom needs
    // no test, as the loop below does not run.
    if (box.left >= box.right)
        return;
    for (long long y = box.top; y < box.bottom; ++y) {
        std::uint16_t* row = bitmap.Row(static_cast<int>(y));
        std::fill(row + box.left, row + box.right, value);
    }
}

// Blends a glyph's coverage over the bitmap with its top-left at (x, y),
// inside clip (which lies inside the bitmap).
void BlendGlyph(GdiBitmap& bitmap, const Box& clip, long long x, long long y, const GlyphImage& glyph, Channels colour)
{
    // Cutting to clip also keeps the offsets sx - x and sy - y within the glyph's own coverage.
    const Box area = Intersect(clip, {x, y, x + glyph.width, y + glyph.height});
    const std::uint16_t solid = ToRgb565(colour);
    for (long long sy = area.top; sy < area.bottom; ++sy) {
        std::uint16_t* row = bitmap.Row(static_cast<int>(sy));
        // With y at -3 and the clip starting at 0, the first row drawn is row 3 of the glyph.
        const std::uint8_t* coverage = glyph.coverage.data() + (sy - y) * glyph.width;
        for (long long sx = area.left; sx < area.right; ++sx) {
            const int a = coverage[sx - x];
            if (a == 0)
                continue;
            if (a == 255) {
                row[sx] = solid;
                continue;
            }
            const Channels under = FromRgb565(row[sx]);
            // Adding 127 before the division rounds to the nearest value: 200 over 0 at coverage
            // 103 is 80.78 and gives 81, not 80.
            const Channels mixed = {(colour.r * a + under.r * (255 - a) + 127) / 255,
                                    (colour.g * a + under.g * (255 - a) + 127) / 255,
                                    (colour.b * a + under.b * (255 - a) + 127) / 255};
            row[sx] = ToRgb565(mixed);
        }
    }
}

// One character of a string: its code point, or none for a byte with no
// character in the code page or a lone surrogate (the missing glyph).
struct Character {
    bool hasCodePoint = false;
    char32_t codePoint = 0;
};

// One character for each byte, so indices into the result match those of the text. With n 0 the
// text is not read and may be NULL.
std::vector<Character> FromAnsi(const char* text, std::size_t n)
{
    std::vector<Character> characters(n);
    for (std::size_t i = 0; i < n; ++i)
        characters[i].hasCodePoint = AnsiCodePoint(static_cast<unsigned char>(text[i]), &characters[i].codePoint);
    return characters;
}

// The characters of n UTF-16 units, and for each unit the character it
// belongs to when units is not NULL.
std::vector<Character> FromUtf16(const WCHAR* text, std::size_t n, std::vector<std::size_t>* units = nullptr)
{
    std::vector<Character> characters;
    for (std::size_t at = 0; at < n;) {
        const Utf16Character c = Utf16CharacterAt(text, n, at);
        // Runs before the push_back, while size() is still the index of the character about to be
        // added. A surrogate pair at the start adds 0 twice, once for each of its units.
        if (units)
            units->insert(units->end(), c.units, characters.size());
        characters.push_back({c.whole, c.whole ? c.codePoint : 0});
        at += c.units;
    }
    return characters;
}

// What the drawn string says, for the text layer: the missing glyphs stand
// for no character and are left out.
std::string Utf8Of(const std::vector<Character>& characters)
{
    std::string utf8;
    for (const Character& c : characters)
        if (c.hasCodePoint)
            AppendUtf8(c.codePoint, utf8);
    return utf8;
}

// Summed in 64 bits, so a long string cannot overflow; callers cut the result to int range where
// they store it. A font without a face gives 0, as its glyphs have no advance.
long long TextWidth(RealisedFont& font, const std::vector<Character>& characters)
{
    long long width = 0;
    for (const Character& c : characters)
        width += FontGlyph(font, c.hasCodePoint, c.codePoint).advance;
    return width;
}

// The font's missing glyph is reported as 0, or as 0xFFFF when the caller asks for missing glyphs
// to be marked.
WORD IndexOf(RealisedFont& font, const Character& c, DWORD flags)
{
    const WORD none = (flags & GGI_MARK_NONEXISTING_GLYPHS) ? 0xFFFF : 0;
    const unsigned index = GlyphIndex(font, c.hasCodePoint, c.codePoint);
    // A glyph past 0xFFFE has no WORD to name it, and reads as missing.
    return index == 0 || index > 0xFFFE ? none : static_cast<WORD>(index);
}

// NULL for a context that is not live, which callers turn into their own failure value.
RealisedFont* SelectedFont(HDC dc)
{
    HDC__* context = LiveDeviceContext(dc);
    return context ? RealisedFontOf(context->font) : nullptr;
}

BOOL Extent(HDC dc, const std::vector<Character>& characters, SIZE* size)
{
    RealisedFont* font = SelectedFont(dc);
    if (!font || !size)
        return FALSE;
    size->cx = static_cast<LONG>(std::min<long long>(TextWidth(*font, characters), INT_MAX));
    size->cy = font->ascent + font->descent;
    return TRUE;
}

// Draws with (x, y) as the top left of the text's box, not its baseline. The order of the steps
// matters, since each one paints over those before it.
BOOL DrawCharacters(HDC dc, int x, int y, UINT options, const RECT* rect, const std::vector<Character>& characters)
{
    HDC__* context = LiveDeviceContext(dc);
    RealisedFont* font = context ? RealisedFontOf(context->font) : nullptr;
    if (!font)
        return FALSE;

    GdiBitmap& bitmap = *context->bitmap;
    // Starts as the whole bitmap and is only ever made smaller, which keeps the promise Fill and
    // BlendGlyph rely on.
    Box clip = {0, 0, bitmap.width, bitmap.height};
    if ((options & ETO_CLIPPED) && rect)
        clip = Intersect(clip, FromRect(*rect));
    const std::uint16_t background = ToRgb565(FromColorRef(context->bkColour));
    if ((options & ETO_OPAQUE) && rect)
        Fill(bitmap, Intersect(clip, FromRect(*rect)), background);
    // Comes after the opaque fill, so a call with no text can still paint its rectangle.
    if (characters.empty())
        return TRUE;

    const long long width = TextWidth(*font, characters);
    const long long baseline = static_cast<long long>(y) + font->ascent;
    // With y 10, ascent 13 and descent 3 the baseline is 23 and the box runs from 10 to 26.
    const Box shown = Intersect(clip, {x, y, x + width, baseline + font->descent});
    // The background of the whole string goes down before the first glyph; filled one character at
    // a time, it would wipe out the part of a glyph that reaches into the next one's space.
    Fill(bitmap, shown, background);

    const Channels colour = FromColorRef(context->textColour);
    long long pen = x;
    for (const Character& c : characters) {
        // The reference lasts only until the next FontGlyph call, so each glyph is blended before
        // the next is fetched.
        const GlyphImage& glyph = FontGlyph(*font, c.hasCodePoint, c.codePoint);
        // Cut to clip rather than to shown, so a glyph that leans out past its advance width is
        // still drawn whole. The glyph's top counts upwards from the baseline: at baseline 23, a
        // top of 12 starts at row 11.
        BlendGlyph(bitmap, clip, pen + glyph.left, baseline - glyph.top, glyph, colour);
        pen += glyph.advance;
    }

    // A string with nothing visible is not recorded, which keeps the shown part of a DrawnText
    // from being empty. The casts of its edges fit an int because shown lies inside the bitmap.
    if (shown.left < shown.right && shown.top < shown.bottom) {
        DrawnText drawn;
        drawn.utf8 = Utf8Of(characters);
        drawn.x = x;
        drawn.y = y;
        drawn.width = static_cast<int>(std::min<long long>(width, INT_MAX));
        drawn.height = font->ascent + font->descent;
        drawn.left = static_cast<int>(shown.left);
        drawn.top = static_cast<int>(shown.top);
        drawn.right = static_cast<int>(shown.right);
        drawn.bottom = static_cast<int>(shown.bottom);
        bitmap.drawnText.push_back(std::move(drawn));
    }

    // Not NULL here: RealisedFontOf has already found this handle live. The bars run the full
    // advance width in one piece, so they also cross the gaps between glyphs.
    const LOGFONTA& lf = LiveObject(context->font)->logFont;
    if (lf.lfUnderline) {
        const long long top = baseline + font->underlineTop;
        Fill(bitmap, Intersect(clip, {x, top, x + width, top + font->underlineThickness}), ToRgb565(colour));
    }
    if (lf.lfStrikeOut) {
        const long long top = baseline + font->strikeOutTop;
        Fill(bitmap, Intersect(clip, {x, top, x + width, top + font->strikeOutThickness}), ToRgb565(colour));
    }
    return TRUE;
}

}  // namespace

BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int n, SIZE* size)
{
    // A NULL text is accepted when n is 0, and gives a width of 0 with the font's full height.
    if (n < 0 || (n > 0 && !text))
        return FALSE;
    return Extent(dc, FromAnsi(text, static_cast<std::size_t>(n)), size);
}

BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int n, SIZE* size)
{
    if (n < 0 || (n > 0 && !text))
        return FALSE;
    return Extent(dc, FromUtf16(text, static_cast<std::size_t>(n)), size);
}

DWORD WINAPI GetGlyphIndicesA(HDC dc, LPCSTR text, int n, WORD* indices, DWORD flags)
{
    RealisedFont* font = SelectedFont(dc);
    if (!font || n < 0 || (n > 0 && (!text || !indices)))
        return GDI_ERROR;
    const std::vector<Character> characters = FromAnsi(text, static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        indices[i] = IndexOf(*font, characters[static_cast<std::size_t>(i)], flags);
    return static_cast<DWORD>(n);
}

DWORD WINAPI GetGlyphIndicesW(HDC dc, LPCWSTR text, int n, WORD* indices, DWORD flags)
{
    RealisedFont* font = SelectedFont(dc);
    if (!font || n < 0 || (n > 0 && (!text || !indices)))
        return GDI_ERROR;
    // The caller gets one index for each UTF-16 unit, not for each character, so both halves of a
    // surrogate pair receive the index of the glyph they form together.
    std::vector<std::size_t> units;
    const std::vector<Character> characters = FromUtf16(text, static_cast<std::size_t>(n), &units);
    for (int i = 0; i < n; ++i)
        indices[i] = IndexOf(*font, characters[units[static_cast<std::size_t>(i)]], flags);
    return static_cast<DWORD>(n);
}

BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT n, const INT* spacing)
{
    // A call that passes its own character spacing fails before anything is drawn, as the pen
    // moves only by the font's advances.
    if ((n > 0 && !text) || spacing)
        return FALSE;
    return DrawCharacters(dc, x, y, options, rect, FromAnsi(text, n));
}

BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT n, const INT* spacing)
{
    if ((n > 0 && !text) || spacing)
        return FALSE;
    return DrawCharacters(dc, x, y, options, rect, FromUtf16(text, n));
}
