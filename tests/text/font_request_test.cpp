// Every field of the font the text code asks GDI for. The linker sends the
// text suite's calls of CreateFontIndirectA here first (--wrap), so the
// records are seen as the program passes them, before GDI realises them.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pages.h"
#include "text_fixture.h"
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
};

// The fields every request of this program has: no width, escapement or
// orientation; default precisions and quality; variable pitch, roman family
// (18) and the default character set (1), which the styles never change.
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
    EXPECT_EQ(lf.lfCharSet, 1);
    EXPECT_EQ(lf.lfOutPrecision, 0);
    EXPECT_EQ(lf.lfClipPrecision, 0);
    EXPECT_EQ(lf.lfQuality, 0);
    EXPECT_EQ(lf.lfPitchAndFamily, 18);
    EXPECT_EQ(std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)), e.face);
    EXPECT_EQ(lf.lfFaceName[LF_FACESIZE - 1], '\0');
}

class FontRequestTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        g_fontRequests.clear();
    }
};

TEST_F(FontRequestTest, PagesAskForTenPointVerdanaOncePerLine)
{
    IDirectDrawSurface7* page = Surface(TEXT_W, TEXT_H);
    const std::string path = WriteFile("first\nsecond\nthird\n");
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

TEST_F(FontRequestTest, StylesPassTheirFieldsAndKeepPitchAndCharacterSet)
{
    IDirectDrawSurface7* surface = Surface(64, 32);
    HDC dc = g_gfx->GetDC(surface);
    const struct {
        const char* face;
        int size;
        BYTE bold, italic, underline, strikeOut;
        Expected expected;
    } cases[] = {
        {"Times New Roman", 12, 0, 0, 0, 0, {"Times New Roman", -16, FW_NORMAL, 0, 0, 0}},
        {"Verdana", 10, 1, 0, 0, 0, {"Verdana", -13, FW_BOLD, 0, 0, 0}},
        {"Verdana", 10, 0, 1, 0, 0, {"Verdana", -13, FW_NORMAL, 1, 0, 0}},
        {"Courier New", 8, 0, 0, 1, 1, {"Courier New", -11, FW_NORMAL, 0, 1, 1}},
        {"An Extremely Long Face Name Of Forty Chars",
         10,
         0,
         0,
         0,
         0,
         {"An Extremely Long Face Name Of ", -13, FW_NORMAL, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        g_fontRequests.clear();
        TextStyle style;
        style.Set(c.face, c.size, 0xFFFFFF, 0, c.bold, c.italic, c.underline, c.strikeOut);
        style.Draw("x", dc, 0, 0);
        ASSERT_EQ(g_fontRequests.size(), 1u) << c.face;
        SCOPED_TRACE(c.face);
        ExpectRequest(g_fontRequests[0], c.expected);
    }
    g_fontRequests.clear();
    TextStyle unset;
    unset.Draw("x", dc, 0, 0);
    ASSERT_EQ(g_fontRequests.size(), 1u);
    ExpectRequest(g_fontRequests[0], {"Times New Roman", -16, FW_NORMAL, 0, 0, 0});
    g_gfx->ReleaseDC(surface, dc);
}

}  // namespace
