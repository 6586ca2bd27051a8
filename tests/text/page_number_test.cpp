/*
 * Checks DrawPageNumber by the pixels it leaves on the back buffer. Each picture starts from a
 * MARKER fill, so InkBox can tell drawn pixels, black ones included, from untouched ones. The
 * wording is checked by drawing the expected string at the same place through TextStyle and
 * comparing whole buffers.
 */
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pages.h"
#include "headless_display_test.h"
#include "readme_and_ink.h"
#include "textstyle.h"

namespace {

class PageNumberTest : public HeadlessDisplayTest {
protected:
    std::vector<std::uint16_t> BackBuffer() { return ReadPixels(g_gfx->BackBuffer, 640, 480); }

    std::vector<std::uint16_t> Indicator(int page, int pageCount)
    {
        g_gfx->ClearSurf(MARKER, g_gfx->BackBuffer);
        DrawPageNumber(page, pageCount);
        return BackBuffer();
    }

    // The text drawn the way the indicator should draw it.
    std::vector<std::uint16_t> Expected(const char* text)
    {
        g_gfx->ClearSurf(MARKER, g_gfx->BackBuffer);
        TextStyle style;
        style.Set("Courier New", 8, 0x00FF00, 0, 0, 0, 0, 0);
        HDC dc = g_gfx->GetDC(g_gfx->BackBuffer);
        style.Draw(text, dc, 453, 456);
        g_gfx->ReleaseDC(g_gfx->BackBuffer, dc);
        return BackBuffer();
    }
};

TEST_F(PageNumberTest, GreenTextOnABlackBoxAtItsPlace)
{
    const auto pixels = Indicator(0, PAGE_COUNT);
    const RECT box = InkBox(pixels, 640, MARKER);
    EXPECT_EQ(box.left, 453);
    EXPECT_EQ(box.top, 456);
    EXPECT_GT(box.right - box.left, 40);
    EXPECT_LE(box.right, 640);
    EXPECT_LE(box.bottom, 480);
    int green = 0;
    int black = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const std::uint16_t pixel = pixels[y * 640 + x];
            // 0xF81F covers the red and blue bits of an RGB565 pixel, so both must be zero.
            ASSERT_EQ(pixel & 0xF81F, 0) << "only green between black and full (" << x << ", " << y << ")";
            // The shift brings the six green bits down to 0 to 63; 48 is about three quarters of
            // full.
            green += (pixel >> 5) >= 48;  // near full green
            black += pixel == 0;
        }
    }
    EXPECT_GT(green, 10);
    EXPECT_GT(black, green);
}

TEST_F(PageNumberTest, ReadsPagePlusOneOverTheCount)
{
    EXPECT_EQ(Indicator(0, 3), Expected("Page: 1/3"));
    EXPECT_EQ(Indicator(2, 3), Expected("Page: 3/3"));
    EXPECT_NE(Indicator(2, 3), Expected("Page: 1/3"));
    // INT_MAX + 1 does not fit a 32-bit int, so this text appears only if the page number is
    // worked out in a wider type.
    EXPECT_EQ(Indicator(INT_MAX, INT_MIN), Expected("Page: 2147483648/-2147483648"));
    EXPECT_EQ(Indicator(-1, 0), Expected("Page: 0/0"));
}

}  // namespace
