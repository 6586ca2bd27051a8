/*
 * Draws text on 5-6-5 surfaces and judges it by the pixels read back and by the measured extent.
 * Surfaces start out filled with MARKER, so Touched can find the box a call wrote and Count can
 * tell how much of a colour is there. Extent gives the size that box should have, which ties
 * measuring to drawing. Where the exact picture depends on the installed font, the tests compare
 * two drawings or use loose limits.
 */
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <testing/gdi_fonts.h>

#include "gdi/measuring_context.h"
#include "gdi_fixture.h"

namespace {

using GdiTextOut = GdiTest;

struct Rgb {
    int r;
    int g;
    int b;
};

// Widens each part to 8 bits by repeating its top bits at the bottom, so zero stays 0 and a full
// part gives 255. For 0xFDC1 the parts are 31, 46 and 1, which become 255, 186 and 8.
Rgb Channels(std::uint16_t pixel)
{
    const int r = pixel >> 11;
    const int g = (pixel >> 5) & 0x3F;
    const int b = pixel & 0x1F;
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// The ends may come in either order, since the text colour can be the higher one in one channel
// and the lower one in another.
bool Between(int value, int a, int b)
{
    return value >= std::min(a, b) && value <= std::max(a, b);
}

int Count(const std::vector<std::uint16_t>& pixels, std::uint16_t value)
{
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), value));
}

// The bounding box of the pixels that differ from MARKER; left > right when
// there are none.
RECT Touched(const std::vector<std::uint16_t>& pixels, int width)
{
    // The box starts inside out, so the first pixel that differs sets all four sides.
    RECT box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == MARKER)
            continue;
        const LONG x = static_cast<LONG>(i % width);
        const LONG y = static_cast<LONG>(i / width);
        // Right and bottom lie one past the last pixel, so right - left is the width. A single
        // pixel at (10, 12) gives {10, 12, 11, 13}.
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
    return box;
}

TEST_F(GdiTextOut, FillsTheExtentBoxAndBlendsGlyphsInside)
{
    const int W = 200, H = 60;
    const FontRequest font;
    // The descender, the accented capital (0xC9 is E acute) and the bar reach towards the top and
    // bottom of the cell, where a glyph drawn outside its box would show.
    const char* text = "Hg\xC9j|";
    const SIZE extent = Extent(font, text, 5);
    ASSERT_GT(extent.cx, 20);
    ASSERT_GT(extent.cy, 10);

    IDirectDrawSurface7* surface = MarkedSurface(W, H);
    // Amber on blue: every channel differs, so blending shows in each.
    DrawText(surface, font, text, 5, 10, 12, RGB(0xFA, 0xBA, 0x0E), RGB(0, 0, 255));
    const std::vector<std::uint16_t> pixels = Pixels(surface, W, H);

    const RECT touched = Touched(pixels, W);
    EXPECT_EQ(touched.left, 10);
    EXPECT_EQ(touched.top, 12);
    EXPECT_EQ(touched.right, 10 + extent.cx);
    EXPECT_EQ(touched.bottom, 12 + extent.cy);

    const std::uint16_t amber = 0xFDC1;  // 0xFA 0xBA 0x0E cut to 5-6-5
    const std::uint16_t blue = 0x001F;
    // Bounds as stored: the 5-6-5 values widened again.
    const Rgb fg = Channels(amber);
    const Rgb bg = Channels(blue);
    int partial = 0;
    for (int y = touched.top; y < touched.bottom; ++y) {
        for (int x = touched.left; x < touched.right; ++x) {
            const std::uint16_t pixel = pixels[y * W + x];
            const Rgb c = Channels(pixel);
            // A blend of two colours stays between them in each channel; bits carried from one
            // channel into the next could fall outside.
            ASSERT_TRUE(Between(c.r, fg.r, bg.r) && Between(c.g, fg.g, bg.g) && Between(c.b, fg.b, bg.b))
                << "(" << x << ", " << y << ") = " << std::hex << pixel;
            partial += pixel != amber && pixel != blue;
        }
    }
    // These limits show solid text, plain box colour and blended edges without fixing the font's
    // exact shapes.
    EXPECT_GT(Count(pixels, amber), 20);
    EXPECT_GT(Count(pixels, blue), 100);
    EXPECT_GT(partial, 10) << "anti-aliased edges";
}

TEST_F(GdiTextOut, ExtentIsTheSumOfAdvancesOverOneHeight)
{
    const FontRequest font;
    const SIZE a = Extent(font, "A", 1);
    const SIZE b = Extent(font, "b", 1);
    const SIZE ab = Extent(font, "Ab", 2);
    // Kerning between the pair, or rounding the total instead of each advance, could break this
    // sum.
    EXPECT_EQ(ab.cx, a.cx + b.cx);
    EXPECT_EQ(a.cy, b.cy);
    EXPECT_EQ(ab.cy, a.cy);
    EXPECT_EQ(Extent(font, "Ab and more", 2).cx, ab.cx) << "n bytes only";

    // Text of no bytes still has the font's height, and only its width falls to 0.
    const SIZE empty = Extent(font, "", 0);
    EXPECT_EQ(empty.cx, 0);
    EXPECT_EQ(empty.cy, a.cy);
}

// On a context with no surface behind it, as a release's check measures.
TEST_F(GdiTextOut, GlyphIndicesMarkWhatTheFontCannotDrawAndAMeasuringContextMeasuresAsASurfaceDoes)
{
    MeasuringContext context;
    HDC dc = context.Handle();
    HFONT font = MakeFont(FontRequest());
    HGDIOBJ previous = SelectObject(dc, font);

    // A, the euro sign (0x80 in Windows-1252), 0x81 (no character there)
    // and U+0001, which a text font does not draw.
    const char text[] = "A\x80\x81\x01";
    WORD marked[4] = {};
    WORD plain[4] = {};
    // The result counts the bytes handled, so those with no glyph are included.
    EXPECT_EQ(GetGlyphIndicesA(dc, text, 4, marked, GGI_MARK_NONEXISTING_GLYPHS), 4u);
    EXPECT_EQ(GetGlyphIndicesA(dc, text, 4, plain, 0), 4u);
    for (WORD drawn : {marked[0], marked[1]}) {
        EXPECT_NE(drawn, 0);
        EXPECT_NE(drawn, 0xFFFF);
    }
    EXPECT_NE(marked[0], marked[1]);
    EXPECT_EQ(marked[2], 0xFFFF);
    EXPECT_EQ(marked[3], 0xFFFF);
    EXPECT_EQ(plain[0], marked[0]);
    EXPECT_EQ(plain[2], 0) << "the missing glyph, when not asked to mark it";
    EXPECT_EQ(plain[3], 0);

    SIZE measured = {};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, "Ab and more", 11, &measured));
    // Extent measures on a context that has a surface, so equal widths show that the measure does
    // not depend on one.
    EXPECT_EQ(measured.cx, Extent(FontRequest(), "Ab and more", 11).cx);

    EXPECT_EQ(GetGlyphIndicesA(dc, text, -1, marked, 0), GDI_ERROR);
    EXPECT_EQ(GetGlyphIndicesA(dc, text, 1, nullptr, 0), GDI_ERROR);
    EXPECT_EQ(GetGlyphIndicesA(nullptr, text, 1, marked, 0), GDI_ERROR);
    SelectObject(dc, previous);
    DeleteObject(font);
}

TEST_F(GdiTextOut, HeightFollowsLfHeight)
{
    // A negative height sets the em and not the cell, so the cell may be taller: from 13 to 19
    // rows for -13.
    const SIZE em13 = Extent({"Verdana", -13}, "x", 1);
    const SIZE em26 = Extent({"Verdana", -26}, "x", 1);
    EXPECT_GE(em13.cy, 13);
    EXPECT_LE(em13.cy, 13 * 3 / 2);
    // Both sides double with the height except for rounding to whole pixels, hence the allowance
    // of 2.
    EXPECT_NEAR(em26.cy, 2 * em13.cy, 2);
    EXPECT_NEAR(em26.cx, 2 * em13.cx, 2);

    // A positive height is the cell: ascent plus descent.
    const LONG cells[] = {9, 20, 33};
    for (LONG cell : cells)
        EXPECT_EQ(Extent({"Verdana", cell}, "x", 1).cy, cell) << cell;

    const SIZE byDefault = Extent({"Verdana", 0}, "x", 1);
    EXPECT_GT(byDefault.cx, 0);
    EXPECT_GT(byDefault.cy, 0);
    // Absurd heights are bounded, not refused.
    for (LONG height : {LONG(INT_MIN), LONG(INT_MAX), LONG(1), LONG(-1)}) {
        // INT_MIN has no positive counterpart in 32 bits, so simply negating it would overflow.
        // Whatever the height, the cell must come out between 1 and 1024 rows.
        const SIZE size = Extent({"Verdana", height}, "W", 1);
        EXPECT_GT(size.cy, 0) << height;
        EXPECT_LE(size.cy, 1024) << height;
    }
}

TEST_F(GdiTextOut, DrawsExactlyNBytes)
{
    const FontRequest font;
    EXPECT_EQ(Rendered(120, 30, font, "Ab", 2, 2), Rendered(120, 30, font, std::string("Abcdef").substr(0, 2), 2, 2));
    IDirectDrawSurface7* surface = MarkedSurface(120, 30);
    // The count is 1 but the string is longer, so reading on to its terminating zero would draw
    // more than the lone A it is compared with.
    DrawText(surface, font, "Abcdef", 1, 2, 2);
    EXPECT_EQ(Pixels(surface, 120, 30), Rendered(120, 30, font, "A", 2, 2));
}

TEST_F(GdiTextOut, EmptyTextDrawsNoBox)
{
    // With no width to fill, all 800 pixels keep the marker.
    EXPECT_EQ(Count(Rendered(40, 20, {}, "", 5, 5), MARKER), 40 * 20);
}

TEST_F(GdiTextOut, ReadsBytesAsWindows1252)
{
    const FontRequest font;
    // Size, place and font are the same for each byte, so two pictures differ only if the glyphs
    // do.
    auto glyph = [&](const char* byte) { return Rendered(40, 24, font, byte, 4, 2); };
    // 0x81 and 0x8D have no character: both give the font's missing glyph.
    const auto missing = glyph("\x81");
    EXPECT_EQ(glyph("\x8D"), missing);
    EXPECT_NE(Count(missing, 0xFFFF), 0) << "the missing glyph is drawn, not skipped";
    // The euro sign, e acute and the curly quote are characters of their own.
    EXPECT_NE(glyph("\x80"), missing);
    EXPECT_NE(glyph("\xE9"), glyph("e"));
    EXPECT_NE(glyph("\x93"), glyph("\""));
    EXPECT_NE(glyph("\xE9"), missing);
}

TEST_F(GdiTextOut, ClipsToTheSurfaceWithoutWrapping)
{
    // Text running off each edge of a small surface; anything written past
    // an edge would wrap into the neighbouring row or leave the buffer.
    const int W = 48, H = 24;
    const char* text = "WWWWWWWWWWWWWWWWWWWW";
    const SIZE extent = Extent({}, text, 20);

    IDirectDrawSurface7* right = MarkedSurface(W, H);
    // From x = 30 only 18 of the 48 columns are left. A row that wrapped would touch column 0 and
    // move the box's left side.
    DrawText(right, {}, text, 20, 30, 4);
    const RECT rightBox = Touched(Pixels(right, W, H), W);
    EXPECT_EQ(rightBox.left, 30);
    EXPECT_EQ(rightBox.right, W);
    EXPECT_EQ(rightBox.top, 4);
    // The box ends at the surface's edge or at the text's own height, whichever comes first.
    EXPECT_EQ(rightBox.bottom, std::min<LONG>(H, 4 + extent.cy));

    IDirectDrawSurface7* left = MarkedSurface(W, H);
    // Starting at 20 - extent.cx puts the right end of the text at column 20, and H - 6 leaves six
    // rows before the bottom edge.
    DrawText(left, {}, text, 20, 20 - extent.cx, H - 6);
    const RECT leftBox = Touched(Pixels(left, W, H), W);
    EXPECT_EQ(leftBox.left, 0);
    EXPECT_EQ(leftBox.right, 20);
    EXPECT_EQ(leftBox.top, H - 6);
    EXPECT_EQ(leftBox.bottom, H);

    IDirectDrawSurface7* above = MarkedSurface(W, H);
    // The box ends at -extent.cy + 3 + extent.cy = 3, so just its last three rows fall on the
    // surface.
    DrawText(above, {}, text, 20, -5, -extent.cy + 3);
    const RECT aboveBox = Touched(Pixels(above, W, H), W);
    EXPECT_EQ(aboveBox.top, 0);
    EXPECT_EQ(aboveBox.bottom, 3);

    // Far away: nothing at all, and no arithmetic overflow on the way.
    IDirectDrawSurface7* far = MarkedSurface(W, H);
    // Adding the text's width or height to INT_MAX - 2 would overflow an int, and so would
    // subtracting from INT_MIN.
    const int corners[][2] = {{INT_MAX - 2, 0}, {INT_MIN, 0}, {0, INT_MAX - 2}, {0, INT_MIN}, {INT_MIN, INT_MIN}};
    for (const auto& at : corners)
        DrawText(far, {}, text, 20, at[0], at[1]);
    EXPECT_EQ(Count(Pixels(far, W, H), MARKER), W * H);
}

TEST_F(GdiTextOut, EtoClippedKeepsToTheRectangleAndEtoOpaqueFillsIt)
{
    const int W = 120, H = 40;
    const RECT rect = {10, 8, 50, 20};

    IDirectDrawSurface7* clipped = MarkedSurface(W, H);
    // The text starts outside the rectangle, at (4, 4), and must cover it, so the touched box
    // equals the rectangle only if clipping cuts neither too much nor too little.
    DrawText(clipped, {}, "Clipped text", 12, 4, 4, RGB(255, 255, 255), RGB(0, 0, 255), ETO_CLIPPED, &rect);
    const RECT clippedBox = Touched(Pixels(clipped, W, H), W);
    EXPECT_EQ(clippedBox.left, rect.left);
    EXPECT_EQ(clippedBox.top, rect.top);
    EXPECT_EQ(clippedBox.right, rect.right);
    EXPECT_EQ(clippedBox.bottom, rect.bottom);

    IDirectDrawSurface7* opaque = MarkedSurface(W, H);
    // Unlike plain empty text, an opaque call fills its rectangle with no bytes to draw: 50 - 10
    // by 20 - 8 gives 40 by 12 pixels.
    DrawText(opaque, {}, "", 0, 0, 0, RGB(255, 255, 255), RGB(0, 0, 255), ETO_OPAQUE, &rect);
    const std::vector<std::uint16_t> pixels = Pixels(opaque, W, H);
    EXPECT_EQ(Count(pixels, 0x001F), 40 * 12);
    const RECT opaqueBox = Touched(pixels, W);
    EXPECT_EQ(opaqueBox.left, rect.left);
    EXPECT_EQ(opaqueBox.bottom, rect.bottom);
}

// The rows of the text box that are text colour from edge to edge.
std::vector<int> SolidRows(const std::vector<std::uint16_t>& pixels, int width, const RECT& box, std::uint16_t colour)
{
    // Rows are counted from the top of the box, so they can be compared with the extent's height.
    // A box of no width would count every row as solid.
    std::vector<int> rows;
    for (int y = box.top; y < box.bottom; ++y) {
        bool solid = true;
        for (int x = box.left; x < box.right; ++x)
            solid = solid && pixels[y * width + x] == colour;
        if (solid)
            rows.push_back(y - box.top);
    }
    return rows;
}

TEST_F(GdiTextOut, UnderlineBelowAndStrikeOutAcrossTheBaseline)
{
    const int W = 120, H = 40;
    const char* text = "i  i  .";  // gaps, so only a bar fills a whole row
    const SIZE extent = Extent({}, text, 7);
    const RECT box = {4, 4, 4 + extent.cx, 4 + extent.cy};

    FontRequest plain;
    FontRequest underlined;
    underlined.underline = 1;
    FontRequest struck;
    struck.strikeOut = 1;

    auto solidRows = [&](const FontRequest& font) {
        IDirectDrawSurface7* surface = MarkedSurface(W, H);
        DrawText(surface, font, text, 7, 4, 4);
        // 0xFFFF is DrawText's default white text colour as stored; one blended or blue pixel is
        // enough to rule a row out.
        return SolidRows(Pixels(surface, W, H), W, box, 0xFFFF);
    };
    EXPECT_TRUE(solidRows(plain).empty());
    const std::vector<int> under = solidRows(underlined);
    const std::vector<int> strike = solidRows(struck);
    ASSERT_FALSE(under.empty());
    ASSERT_FALSE(strike.empty());
    // Two thirds of the cell serves as a rough baseline. In a cell of 16 rows that is row 10, so
    // the underline must start at row 11 or lower, and the strike-out must lie within rows 5 to 9.
    EXPECT_GT(under.front(), extent.cy * 2 / 3) << "below the baseline";
    EXPECT_LT(strike.back(), extent.cy * 2 / 3) << "above the baseline";
    EXPECT_GT(strike.front(), extent.cy / 4) << "through the lower-case letters";
}

TEST_F(GdiTextOut, BoldAndItalicChangeTheGlyphs)
{
    FontRequest regular;
    FontRequest bold;
    bold.weight = FW_BOLD;
    FontRequest italic;
    italic.italic = 1;
    // Bold shows in the width, but a slanted face can keep the same advances, so italic is
    // compared by its pixels.
    EXPECT_GT(Extent(bold, "Hello", 5).cx, Extent(regular, "Hello", 5).cx);
    EXPECT_NE(Rendered(80, 24, italic, "Hello", 2, 2), Rendered(80, 24, regular, "Hello", 2, 2));
}

TEST_F(GdiTextOut, FontWithoutABoldIsEmboldened)
{
    // This face has no bold of its own, so the bold is made from the regular.
    FontRequest regular = {"Droid Sans Fallback"};
    FontRequest bold = regular;
    bold.weight = FW_BOLD;
    HFONT probe = MakeFont(regular);
    const std::string file = FontFileForTesting(probe);
    DeleteObject(probe);
    // Another file here means the face was replaced by one that may have a bold of its own, and
    // the test would then show nothing.
    if (file.find("DroidSansFallback") == std::string::npos)
        GTEST_SKIP() << "fonts-droid-fallback is not installed";

    HFONT boldFont = MakeFont(bold);
    // The same file for both weights shows that no separate bold face was found, so any extra ink
    // comes from the drawing.
    EXPECT_EQ(FontFileForTesting(boldFont), file);
    DeleteObject(boldFont);
    auto ink = [&](const FontRequest& font) { return Count(Rendered(80, 30, font, "Hello", 2, 2), 0xFFFF); };
    // Only fully white pixels count as ink, and bold needs over a quarter more: with 100 in the
    // regular, 125 is too few and 126 is enough.
    EXPECT_GT(ink(bold), ink(regular) * 5 / 4);
}

TEST_F(GdiTextOut, EmptyFaceFollowsPitchAndFamily)
{
    // With no face name, the pitch and family are what is left to choose by. Equal widths for
    // narrow and wide letters show a fixed pitch, and unequal ones a proportional face.
    FontRequest fixed = {""};
    fixed.pitchAndFamily = FIXED_PITCH | FF_MODERN;
    EXPECT_EQ(Extent(fixed, "iiii", 4).cx, Extent(fixed, "WWWW", 4).cx);
    FontRequest proportional = {""};
    proportional.pitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    EXPECT_LT(Extent(proportional, "iiii", 4).cx, Extent(proportional, "WWWW", 4).cx);
}

}  // namespace
