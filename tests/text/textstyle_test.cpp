/*
 * Checks the colour conversion and the style record by value, then Draw by what it leaves on a
 * surface and in its device context. The drawing tests take a surface from the fixture, get its
 * DC, draw and release the DC. ByStyle does this in one call and returns the pixels, so two styles
 * can be compared by what they draw.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <testing/gdi_counters.h>

#include "headless_display_test.h"
#include "readme_and_ink.h"
#include "textstyle.h"

namespace {

TEST(ToColorRef, SwapsRedAndBlueAndDropsTheTopByte)
{
    // 0xFABA0E has red FA, green BA and blue 0E; a COLORREF holds red lowest, hence 0x0EBAFA.
    const DWORD cases[][2] = {
        {0xFABA0E, 0x0EBAFA}, {0x00FF00, 0x00FF00},   {0xFF000000, 0x000000},
        {0x123456, 0x563412}, {0xFFFFFFFF, 0xFFFFFF}, {0xFF0000, 0x0000FF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToColorRef(c[0]), c[1]) << std::hex << c[0];
}

TEST(TextStyleRecord, DefaultsToWhiteTimesNewRoman12OnBlack)
{
    const TextStyle style;
    EXPECT_STREQ(style.face, "Times New Roman");
    EXPECT_EQ(style.size, 12);
    EXPECT_EQ(style.colour, 0xFFFFFFu);
    EXPECT_EQ(style.background, 0x000000u);
    EXPECT_EQ(style.italic | style.bold | style.underline | style.strikeOut, 0);
    EXPECT_EQ(style.pitchAndFamily, 18);
    EXPECT_EQ(style.charSet, 1);
}

TEST(TextStyleRecord, SetTakesBoldBeforeItalicAndKeepsPitchAndCharSet)
{
    TextStyle style;
    // Set has no parameters for these two, so they get values other than the defaults first; a Set
    // that reset them would show.
    style.pitchAndFamily = 0x31;
    style.charSet = 0;
    // The four flags differ so that a swapped pair is caught; a plain 1 for each would hide it.
    style.Set("Verdana", 10, 0xFABA0E, 0x010203, 1, 2, 3, 4);
    EXPECT_STREQ(style.face, "Verdana");
    EXPECT_EQ(style.size, 10);
    EXPECT_EQ(style.colour, 0xFABA0Eu);
    EXPECT_EQ(style.background, 0x010203u);
    EXPECT_EQ(style.bold, 1);
    EXPECT_EQ(style.italic, 2);
    EXPECT_EQ(style.underline, 3);
    EXPECT_EQ(style.strikeOut, 4);
    EXPECT_EQ(style.pitchAndFamily, 0x31);
    EXPECT_EQ(style.charSet, 0);
}

class TextStyleDraw : public HeadlessDisplayTest {
protected:
    static const int W = 240;
    static const int H = 48;

    std::vector<std::uint16_t> ByStyle(const TextStyle& style, const char* text)
    {
        IDirectDrawSurface7* surface = MakeSurface(W, H);
        g_gfx->ClearSurf(MARKER, surface);
        HDC dc = g_gfx->GetDC(surface);
        style.Draw(text, dc, 6, 4);
        // Released before the pixels are read, since DirectDraw keeps a surface locked while its
        // DC is out.
        g_gfx->ReleaseDC(surface, dc);
        return ReadPixels(surface, W, H);
    }
};

TEST_F(TextStyleDraw, EmptyStringDrawsNothing)
{
    TextStyle style;
    const auto drawn = ByStyle(style, "");
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), MARKER), W * H);
}

TEST_F(TextStyleDraw, LongFaceNameIsCutToItsField)
{
    const std::string face = "Verdana" + std::string(40, 'x');
    TextStyle longName;
    longName.Set(face.c_str(), 10, 0xFFFFFF, 0, 0, 0, 0, 0);
    // LF_FACESIZE is 32 with the terminator, so 31 characters stay of the 47: "Verdana" and 24 of
    // the x's.
    const std::string cut = face.substr(0, LF_FACESIZE - 1);
    TextStyle cutName;
    cutName.Set(cut.c_str(), 10, 0xFFFFFF, 0, 0, 0, 0, 0);
    EXPECT_EQ(ByStyle(longName, "Face"), ByStyle(cutName, "Face"));
}

TEST_F(TextStyleDraw, RestoresTheFontAndLeavesTheColours)
{
    IDirectDrawSurface7* surface = MakeSurface(W, H);
    HDC dc = g_gfx->GetDC(surface);
    LOGFONTA lf = {};
    lf.lfHeight = -20;
    std::strcpy(lf.lfFaceName, "Courier New");
    HFONT mine = CreateFontIndirectA(&lf);
    HGDIOBJ stock = SelectObject(dc, mine);

    TextStyle style;
    style.Set("Verdana", 10, 0x123456, 0xABCDEF, 1, 1, 1, 1);
    style.Draw("Colours", dc, 0, 0);

    // SelectObject returns the font it replaces, which must be the one selected before Draw. It
    // also takes that font out of the DC, so that DeleteObject below can free it.
    EXPECT_EQ(SelectObject(dc, stock), mine);
    // The setters return the previous colour, here the one Draw set: 0x123456 with red and blue
    // swapped.
    EXPECT_EQ(SetTextColor(dc, 0), 0x563412u);
    EXPECT_EQ(SetBkColor(dc, 0), 0xEFCDABu);
    EXPECT_TRUE(DeleteObject(mine));
    g_gfx->ReleaseDC(surface, dc);
}

TEST_F(TextStyleDraw, ManyDrawsLeaveNoFontBehind)
{
    IDirectDrawSurface7* surface = MakeSurface(W, H);
    HDC dc = g_gfx->GetDC(surface);
    TextStyle style;
    style.Set("Courier New", 8, 0x00FF00, 0, 0, 0, 0, 0);
    // Counted after the DC is obtained, so only the draws can change it; one font lost per draw
    // would add 10000.
    const int before = LiveFontObjectsForTesting();
    for (int i = 0; i < 10000; ++i)
        style.Draw("Page: 1/3", dc, 0, 0);
    EXPECT_EQ(LiveFontObjectsForTesting(), before);
    g_gfx->ReleaseDC(surface, dc);
}

}  // namespace
