// The wide text calls and the UTF-8 conversion under them. Each character's
// glyph is judged against FreeType's own rendering of the font file the font
// draws with, found by the character's code point in that file.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <testing/gdi_fonts.h>

#include "gdi/measuring_context.h"
#include "gdi_fixture.h"

namespace {

using GdiWideText = GdiTest;

// A grid of 6-bit values with its zero rows and columns cut off around it.
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<int> values;
    bool operator==(const Ink& other) const
    {
        return width == other.width && height == other.height && values == other.values;
    }
};

template <typename At>
Ink Cropped(int width, int height, At at)
{
    // The box starts inside out, so the first nonzero value sets all four sides. Right and bottom
    // are exclusive: a single value at (3, 2) gives left 3, right 4, top 2, bottom 3. If nothing
    // is nonzero the loops below do not run, and the max with 0 turns the negative differences
    // into a 0 x 0 result.
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y) != 0) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    Ink ink;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            ink.values.push_back(at(x, y));
    ink.width = std::max(0, right - left);
    ink.height = std::max(0, bottom - top);
    return ink;
}

// FreeType's rendering of a glyph at a 13-pixel em, as the font draws it;
// white on black, so that the green channel keeps the coverage's top six bits.
Ink FreeTypeInk(FT_Face face, FT_UInt index)
{
    // Bitmaps embedded in the font file are passed over, so the coverage comes from the outline.
    // The glyph slot belongs to the face and is overwritten by the next load, which is why the
    // values are copied out before returning.
    EXPECT_EQ(FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP), 0);
    EXPECT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL), 0);
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // Rows are pitch bytes apart, which need not equal the width. The shift takes 8-bit coverage
    // to the 6 bits of a green field: 255 becomes 63, and coverage below 4 becomes 0 and counts as
    // no ink.
    return Cropped(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
                   [&](int x, int y) { return bitmap.buffer[y * bitmap.pitch + x] >> 2; });
}

TEST_F(GdiWideText, EachCharacterDrawsTheFontsGlyphForItOrItsMissingGlyph)
{
    const struct {
        const char* what;
        std::u16string text;
        char32_t codePoint;  // 0: no character, the missing glyph
        bool inTheFont;
    } cases[] = {
        {"Greek capital omega", u"\u03A9", U'\u03A9', true},
        {"Cyrillic capital zhe", u"\u0416", U'\u0416', true},
        {"e acute", u"\u00E9", U'\u00E9', true},
        {"a CJK character", u"\u4E2D", U'\u4E2D', false},
        {"a surrogate pair", u"\U00020000", U'\U00020000', false},
        {"a lone high surrogate", std::u16string(1, char16_t(0xD800)), 0, false},
        {"a lone low surrogate", std::u16string(1, char16_t(0xDC00)), 0, false},
    };
    const int W = 60, H = 40;
    HFONT font = MakeFont(FontRequest());
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, FontFileForTesting(font).c_str(), 0, &face), 0);
    // Sizes are in 64ths of a point, and at 72 dots per inch a point is one pixel, so this asks
    // for 13 pixels. A width of 0 means the same as the height.
    ASSERT_EQ(FT_Set_Char_Size(face, 0, 13 * 64, 72, 72), 0);

    for (const auto& c : cases) {
        // FreeType returns index 0 for a character the font lacks, and index 0 is the missing
        // glyph, so both kinds of row without a glyph compare against the same drawing.
        const FT_UInt index = c.codePoint ? FT_Get_Char_Index(face, c.codePoint) : 0;
        // Guards the table itself: if the font file covered other characters than the rows say,
        // the comparisons below would test something else.
        ASSERT_EQ(index != 0, c.inTheFont) << c.what;

        IDirectDrawSurface7* surface = MarkedSurface(W, H);
        HDC dc = m_gfx->GetDC(surface);
        // The previous object goes back before the context is released, so the font is no longer
        // selected when it is deleted at the end.
        HGDIOBJ previous = SelectObject(dc, font);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkColor(dc, RGB(0, 0, 0));
        const int n = static_cast<int>(c.text.size());
        EXPECT_TRUE(ExtTextOutW(dc, 10, 10, 0, nullptr, c.text.data(), static_cast<UINT>(n), nullptr)) << c.what;
        // There is one index for each UTF-16 unit, not for each character, so the surrogate pair
        // fills two entries.
        std::vector<WORD> indices(c.text.size());
        EXPECT_EQ(GetGlyphIndicesW(dc, c.text.data(), n, indices.data(), 0), static_cast<DWORD>(n)) << c.what;
        SelectObject(dc, previous);
        m_gfx->ReleaseDC(surface, dc);
        const std::vector<std::uint16_t> pixels = Pixels(surface, W, H);
        m_gfx->ReleaseSurface(surface);

        for (WORD drawn : indices)
            EXPECT_EQ(drawn, index) << c.what << ": both units of a pair name its glyph";
        // Pixels equal to MARKER count as empty, and so does the black text background, whose
        // green is 0. What is left is the green field of a 5-6-5 pixel, and cropping makes the
        // position of the text on the surface irrelevant.
        const Ink drawn = Cropped(W, H, [&](int x, int y) {
            const std::uint16_t p = pixels[static_cast<std::size_t>(y * W + x)];
            return p == MARKER ? 0 : (p >> 5) & 0x3F;
        });
        // Two empty grids would compare equal, so the ink is first shown to exist.
        EXPECT_GT(drawn.width, 0) << c.what << ": drawn, not dropped";
        EXPECT_TRUE(drawn == FreeTypeInk(face, index)) << c.what;
    }
    // The face goes first, because closing the library also destroys the faces still open in it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    DeleteObject(font);
}

TEST_F(GdiWideText, MeasuresAsTheSameCharactersInWindows1252AndAPairAsOneCharacter)
{
    MeasuringContext context;
    HDC dc = context.Handle();
    HFONT font = MakeFont(FontRequest());
    HGDIOBJ previous = SelectObject(dc, font);
    // Both strings hold six characters. The accented e is 0xE9 in either encoding, but the euro
    // sign is U+20AC here and byte 0x80 in Windows-1252.
    const char16_t wide[] = u"caf\u00E9 \u20AC";
    SIZE w = {};
    EXPECT_TRUE(GetTextExtentPoint32W(dc, wide, 6, &w));
    EXPECT_EQ(w.cx, Extent(FontRequest(), "caf\xE9 \x80", 6).cx);
    EXPECT_EQ(w.cy, Extent(FontRequest(), "caf\xE9 \x80", 6).cy);

    // The pair is one missing glyph; its two units are not two.
    const char16_t pair[] = u"a\U00020000";
    // The count passed is in units: one for the letter and two for the pair. Byte 0x81 has no
    // character in Windows-1252, so the expected width is that of the letter and one missing
    // glyph.
    SIZE p = {};
    EXPECT_TRUE(GetTextExtentPoint32W(dc, pair, 3, &p));
    EXPECT_EQ(p.cx, Extent(FontRequest(), "a\x81", 2).cx);
    EXPECT_FALSE(GetTextExtentPoint32W(dc, pair, -1, &p));
    SelectObject(dc, previous);
    DeleteObject(font);
}

TEST(MultiByteToWideChar, ConvertsValidUtf8AndRefusesAllElse)
{
    const char text[] = "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x90\x80";  // e acute, euro sign, U+1D400
    const int n = 9;
    WCHAR wide[8] = {};
    // With no room given the call only counts: the 2-, 3- and 4-byte sequences need 1 + 1 + 2 = 4
    // units.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, n, nullptr, 0), 4);
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, n, wide, 8), 4);
    EXPECT_EQ(std::u16string(wide, 4), u"\u00E9\u20AC\U0001D400");

    const struct {
        const char* what;
        UINT codePage;
        DWORD flags;
        const char* text;
        int n;
        // The room is passed on as the size of the output, so it must not exceed the 8 units of
        // wide. The row with 3 is one short of the four units needed.
        int room;
    } refused[] = {
        {"too little room", CP_UTF8, MB_ERR_INVALID_CHARS, text, n, 3},
        {"no bytes", CP_UTF8, MB_ERR_INVALID_CHARS, text, 0, 8},
        {"a negative count", CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, 8},
        {"a character cut short", CP_UTF8, MB_ERR_INVALID_CHARS, text, 4, 8},
        {"Windows-1252", CP_UTF8, MB_ERR_INVALID_CHARS, "caf\xE9", 4, 8},
        {"another code page", 1252, MB_ERR_INVALID_CHARS, text, n, 8},
        {"other flags", CP_UTF8, 0, text, n, 8},
    };
    // A result of 0 means refusal. Four bytes of the text end after two of the euro sign's three,
    // and a final 0xE9 is a lead byte with nothing after it, so neither is valid UTF-8.
    for (const auto& r : refused)
        EXPECT_EQ(MultiByteToWideChar(r.codePage, r.flags, r.text, r.n, wide, r.room), 0) << r.what;
}

}  // namespace
