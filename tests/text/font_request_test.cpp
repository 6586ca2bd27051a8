// Every field of the font the text code asks GDI for, and what a style draws
// with it. The linker sends the text suite's calls of CreateFontIndirectA here
// first (--wrap), so the records are seen as the program passes them, before
// GDI realises them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pages.h"
#include "headless_display_test.h"
#include "readme_and_ink.h"
#include "textstyle.h"

std::vector<LOGFONTA> g_fontRequests;

extern "C" HFONT __real_CreateFontIndirectA(const LOGFONTA* lf);

extern "C" HFONT __wrap_CreateFontIndirectA(const LOGFONTA* lf)
{
    if (lf)
        g_fontRequests.push_back(*lf);
    return __real_CreateFontIndirectA(lf);
}

namespace {

struct Expected {
    const char* face;
    LONG height;
    LONG weight;
    BYTE italic, underline, strikeOut;
    BYTE charSet = DEFAULT_CHARSET;
    BYTE pitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
};

// The fields every request of this program has: no width, escapement or
// orientation; default precisions and quality. Unless a style changes them,
// variable pitch, roman family (18) and the default character set (1).
void ExpectRequest(const LOGFONTA& lf, const Expected& e)
{
    EXPECT_EQ(lf.lfHeight, e.height);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfEscapement, 0);
    EXPECT_EQ(lf.lfOrientation, 0);
    EXPECT_EQ(lf.lfWeight, e.weight);
    EXPECT_EQ(lf.lfItalic, e.italic);
    EXPECT_EQ(lf.lfUnderline, e.underline);
    EXPECT_EQ(lf.lfStrikeOut, e.strikeOut);
    EXPECT_EQ(lf.lfCharSet, e.charSet);
    EXPECT_EQ(lf.lfOutPrecision, 0);
    EXPECT_EQ(lf.lfClipPrecision, 0);
    EXPECT_EQ(lf.lfQuality, 0);
    EXPECT_EQ(lf.lfPitchAndFamily, e.pitchAndFamily);
    EXPECT_EQ(std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)), e.face);
    EXPECT_EQ(lf.lfFaceName[LF_FACESIZE - 1], '\0');
}

class FontRequestTest : public HeadlessDisplayTest {
protected:
    void SetUp() override
    {
        HeadlessDisplayTest::SetUp();
        g_fontRequests.clear();
    }
};

TEST_F(FontRequestTest, PagesAskForTenPointVerdanaOncePerLine)
{
    IDirectDrawSurface7* page = MakeSurface(TEXT_W, TEXT_H);
    const std::string path = WriteReadme("first\nsecond\nthird\n");
    RenderPage(page, path.c_str(), 0, 19);
    ASSERT_EQ(g_fontRequests.size(), 3u) << "a font for each drawn line, none for the blank ones";
    for (const LOGFONTA& lf : g_fontRequests)
        ExpectRequest(lf, {"Verdana", -13, FW_NORMAL, 0, 0, 0});
}

TEST_F(FontRequestTest, IndicatorAsksForEightPointCourierNew)
{
    DrawPageNumber(0, PAGE_COUNT);
    ASSERT_EQ(g_fontRequests.size(), 1u);
    ExpectRequest(g_fontRequests[0], {"Courier New", -11, FW_NORMAL, 0, 0, 0});
}

TextStyle Style(const char* face, int size, DWORD colour, DWORD background, BYTE bold, BYTE italic, BYTE underline,
                BYTE strikeOut)
{
    TextStyle style;
    style.Set(face, size, colour, background, bold, italic, underline, strikeOut);
    return style;
}

// White on black, with the record's fixed pitch, modern family and ANSI
// character set in place of the defaults, which Set leaves alone.
TextStyle Fixed(const char* face, int size)
{
    TextStyle style = Style(face, size, 0xFFFFFF, 0, 0, 0, 0, 0);
    style.pitchAndFamily = FIXED_PITCH | FF_MODERN;
    style.charSet = ANSI_CHARSET;
    return style;
}

// 42 characters, of which the record holds the first 31.
const char* const LONG_FACE = "An Extremely Long Face Name Of Forty Chars";
const char* const LONG_FACE_CUT = "An Extremely Long Face Name Of ";

// The width and height of text's cells in a font of the expected fields.
SIZE Cells(HDC dc, const Expected& e, const char* text)
{
    LOGFONTA lf = {};
    lf.lfHeight = e.height;
    lf.lfWeight = e.weight;
    lf.lfItalic = e.italic;
    lf.lfUnderline = e.underline;
    lf.lfStrikeOut = e.strikeOut;
    lf.lfCharSet = e.charSet;
    lf.lfPitchAndFamily = e.pitchAndFamily;
    std::strncpy(lf.lfFaceName, e.face, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(dc, previous);
    DeleteObject(font);
    return size;
}

// A style draws in the font its fields describe, at 96 dpi an em of
// size * 96 / 72 pixels rounded, weight 400 or 700 (bold), with its 0xRRGGBB
// colours, and fills the text's cells from (x, y) with its background.
TEST_F(FontRequestTest, StylesDrawInTheFontAndColoursTheirFieldsDescribe)
{
    const int W = 320;
    const int H = 64;
    IDirectDrawSurface7* surface = MakeSurface(W, H);
    HDC dc = g_gfx->GetDC(surface);
    ASSERT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    g_gfx->ReleaseDC(surface, dc);

    const struct {
        TextStyle style;
        int x, y;
        Expected font;
        std::uint16_t text, background;  // the colours cut to 5-6-5
    } cases[] = {
        {TextStyle(), 6, 4, {"Times New Roman", -16, 400, 0, 0, 0}, 0xFFFF, 0},
        {Style("Verdana", 10, 0xFABA0E, 0, 0, 0, 0, 0), 20, 20, {"Verdana", -13, 400, 0, 0, 0}, AMBER, 0},
        {Style("Courier New", 8, 0x00FF00, 0, 0, 0, 0, 0), 0, 0, {"Courier New", -11, 400, 0, 0, 0}, 0x07E0, 0},
        {Style("Verdana", 10, 0xFF0000, 0x0000FF, 1, 0, 0, 0), 3, 30, {"Verdana", -13, 700, 0, 0, 0}, 0xF800, 0x001F},
        {Style("Verdana", 10, 0x123456, 0xABCDEF, 0, 1, 0, 0), 11, 7, {"Verdana", -13, 400, 1, 0, 0}, 0x11AA, 0xAE7D},
        {Style("Verdana", 10, 0x0000FF, 0xFF0000, 0, 0, 1, 0), 1, 2, {"Verdana", -13, 400, 0, 1, 0}, 0x001F, 0xF800},
        {Style("Verdana", 10, 0xFFFFFF, 0, 0, 0, 0, 1), 2, 1, {"Verdana", -13, 400, 0, 0, 1}, 0xFFFF, 0},
        {Style("Courier New", 8, 0x00FF00, 0, 0, 0, 1, 1), 5, 5, {"Courier New", -11, 400, 0, 1, 1}, 0x07E0, 0},
        // A negative size asks for a cell height.
        {Style("Verdana", -10, 0xFFFFFF, 0, 0, 0, 0, 0), 0, 0, {"Verdana", 13, 400, 0, 0, 0}, 0xFFFF, 0},
        {Style("Verdana", 7, 0xFFFFFF, 0, 0, 0, 0, 0), 0, 0, {"Verdana", -9, 400, 0, 0, 0}, 0xFFFF, 0},
        {Style("Verdana", 15, 0xFFFFFF, 0, 0, 0, 0, 0), 0, 0, {"Verdana", -20, 400, 0, 0, 0}, 0xFFFF, 0},
        // The top byte is no part of the colour.
        {Style("Verdana", 10, 0xFF00FF00, 0x80000080, 0, 0, 0, 0), 0, 0, {"Verdana", -13, 400, 0, 0, 0}, 0x07E0, 0x10},
        {Style(LONG_FACE, 10, 0xFFFFFF, 0, 0, 0, 0, 0), 0, 0, {LONG_FACE_CUT, -13, 400, 0, 0, 0}, 0xFFFF, 0},
        {Fixed("Courier New", 8), 0, 0, {"Courier New", -11, 400, 0, 0, 0, ANSI_CHARSET, 0x31}, 0xFFFF, 0},
    };
    const char* text = "Readme, page 1";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << &c - cases);
        dc = g_gfx->GetDC(surface);
        const SIZE cells = Cells(dc, c.font, text);
        g_gfx->ReleaseDC(surface, dc);

        g_gfx->ClearSurf(MARKER, surface);
        g_fontRequests.clear();
        dc = g_gfx->GetDC(surface);
        c.style.Draw(text, dc, c.x, c.y);
        g_gfx->ReleaseDC(surface, dc);
        ASSERT_EQ(g_fontRequests.size(), 1u);
        ExpectRequest(g_fontRequests[0], c.font);

        const auto pixels = ReadPixels(surface, W, H);
        const RECT ink = InkBox(pixels, W, MARKER);
        EXPECT_EQ(ink.left, c.x);
        EXPECT_EQ(ink.top, c.y);
        EXPECT_EQ(ink.bottom, c.y + cells.cy);
        // An italic's last glyph may lean out of its cell.
        if (c.font.italic)
            EXPECT_GE(ink.right, c.x + cells.cx);
        else
            EXPECT_EQ(ink.right, c.x + cells.cx);
        ASSERT_LT(ink.right, W);
        int holes = 0;
        for (int y = c.y; y < c.y + cells.cy; ++y)
            holes += static_cast<int>(std::count(&pixels[y * W + c.x], &pixels[y * W + c.x + cells.cx], MARKER));
        EXPECT_EQ(holes, 0) << "cells not filled";
        EXPECT_GT(std::count(pixels.begin(), pixels.end(), c.text), 0);
        EXPECT_GT(std::count(pixels.begin(), pixels.end(), c.background), 0);
    }
}

}  // namespace
