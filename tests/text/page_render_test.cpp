/*
 * Checks RenderPage by its pixels: a readme is written to a file, rendered to a surface and read
 * back. Most tests compare the result with a page that the fixture draws line by line through
 * TextStyle; the later ones measure where the ink falls, using text sizes from Extent. Lines are
 * expected from (20, 20) downwards, 16 pixels apart.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pages.h"
#include "headless_display_test.h"
#include "readme_and_ink.h"
#include "textstyle.h"

namespace {

// The presentation renders its pages 19 lines at a time.
const int LINES_PER_PAGE = 19;

class RenderPageTest : public HeadlessDisplayTest {
protected:
    // Each call takes a new surface, because RenderPage leaves pixels outside its text as they
    // were and an earlier page would show through.
    std::vector<std::uint16_t> Render(const std::string& path, int page, int linesPerPage = LINES_PER_PAGE)
    {
        IDirectDrawSurface7* surface = MakeSurface(TEXT_W, TEXT_H);
        RenderPage(surface, path.c_str(), page, linesPerPage);
        return ReadPixels(surface, TEXT_W, TEXT_H);
    }

    // The page as it should be: each line drawn where its slot is.
    std::vector<std::uint16_t> Expected(const std::vector<std::string>& lines)
    {
        // An empty string draws nothing but still uses up its index, so the lines after it keep
        // their slots.
        IDirectDrawSurface7* surface = MakeSurface(TEXT_W, TEXT_H);
        TextStyle style;
        style.Set("Verdana", 10, 0xFABA0E, 0, 0, 0, 0, 0);
        HDC dc = g_gfx->GetDC(surface);
        for (std::size_t i = 0; i < lines.size(); ++i)
            style.Draw(lines[i].c_str(), dc, 20, 20 + 16 * static_cast<int>(i));
        g_gfx->ReleaseDC(surface, dc);
        return ReadPixels(surface, TEXT_W, TEXT_H);
    }

    SIZE Extent(const char* text)
    {
        IDirectDrawSurface7* surface = MakeSurface(8, 8);
        HDC dc = g_gfx->GetDC(surface);
        LOGFONTA lf = {};
        // Ten points at 96 dpi are 10 * 96 / 72 = 13.3, rounded to 13; the minus sign asks for an
        // em height. It must match the page font or the measured boxes are wrong.
        lf.lfHeight = -13;
        lf.lfWeight = FW_NORMAL;
        std::strcpy(lf.lfFaceName, "Verdana");
        HFONT font = CreateFontIndirectA(&lf);
        HGDIOBJ previous = SelectObject(dc, font);
        SIZE size = {};
        GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
        // The old font goes back first, since a font must not be deleted while it is selected into
        // a device context.
        SelectObject(dc, previous);
        DeleteObject(font);
        g_gfx->ReleaseDC(surface, dc);
        return size;
    }
};

// Both ends are included: Numbered(20, 38) gives 19 lines, one full page.
std::vector<std::string> Numbered(int first, int last)
{
    std::vector<std::string> lines;
    for (int i = first; i <= last; ++i)
        lines.push_back("Line number " + std::to_string(i) + " of the readme");
    return lines;
}

// The ending follows the last line as well, so the text never stops in the middle of a line.
std::string Joined(const std::vector<std::string>& lines, const std::string& end)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

bool Blank(const std::vector<std::uint16_t>& pixels)
{
    return std::all_of(pixels.begin(), pixels.end(), [](std::uint16_t p) { return p == 0; });
}

TEST_F(RenderPageTest, FortyLinesSplitIntoPagesOfNineteen)
{
    const std::string path = WriteReadme(Joined(Numbered(1, 40), "\n"));
    EXPECT_EQ(Render(path, 0), Expected(Numbered(1, 19)));
    EXPECT_EQ(Render(path, 1), Expected(Numbered(20, 38)));
    const auto last = Render(path, 2);
    EXPECT_EQ(last, Expected(Numbered(39, 40)));
    // Two blank pictures would also compare equal, so this makes sure the last two lines were
    // really drawn.
    EXPECT_FALSE(Blank(last));
}

TEST_F(RenderPageTest, CrLfRendersLikeLf)
{
    const std::vector<std::string> lines = Numbered(1, 25);
    const auto lf = Render(WriteReadme(Joined(lines, "\n")), 0);
    EXPECT_EQ(Render(WriteReadme(Joined(lines, "\r\n")), 0), lf);
    EXPECT_EQ(Render(WriteReadme(Joined(lines, "\r\n")), 1), Render(WriteReadme(Joined(lines, "\n")), 1));
    // A CR that does not end a line stays and is drawn.
    EXPECT_NE(Render(WriteReadme("Line number 1\r of the readme\n"), 0), Expected({"Line number 1 of the readme"}));
}

TEST_F(RenderPageTest, TextEndsAtCtrlZAndLinesAtNul)
{
    using namespace std::string_literals;
    // The hex escape ends before the o, which is no hex digit, so the byte is 0x1A. Nothing after
    // it is drawn, not even the third line.
    EXPECT_EQ(Render(WriteReadme("first\nsec\x1Aond\nthird\n"), 0), Expected({"first", "sec"}));
    // The s suffix keeps the NUL in the string; a plain literal would be cut to "ab" before
    // reaching the file. Only the rest of that line is lost, and "ef" still follows.
    EXPECT_EQ(Render(WriteReadme("ab\0cd\nef\n"s), 0), Expected({"ab", "ef"}));
    // The empty line keeps its slot, and the last line counts without a newline.
    EXPECT_EQ(Render(WriteReadme("one\n\nthree\nlast"), 0), Expected({"one", "", "three", "last"}));
}

TEST_F(RenderPageTest, MissingFileOrNoLinesGiveBlankPages)
{
    const std::string missing = testing::TempDir() + "no_such_readme.txt";
    for (int page = 0; page < PAGE_COUNT; ++page)
        EXPECT_TRUE(Blank(Render(missing, page))) << page;

    const std::string path = WriteReadme(Joined(Numbered(1, 40), "\n"));
    EXPECT_TRUE(Blank(Render(path, 0, 0)));
    EXPECT_TRUE(Blank(Render(path, 1, -5)));
    // Page 1000000 starts 19,000,000 lines in, far past the 40 there are.
    EXPECT_TRUE(Blank(Render(path, 1000000, LINES_PER_PAGE)));
    EXPECT_EQ(Render(path, -2, LINES_PER_PAGE), Expected(Numbered(1, 19))) << "a negative page skips nothing";
}

TEST_F(RenderPageTest, LinesStartAtTwentyAndStepSixteen)
{
    const SIZE extent = Extent("Hello");
    const int slots[] = {0, 7, 18};
    RECT first = {};
    for (int slot : slots) {
        // All lines before the last are empty, so slot 7 puts "Hello" after seven blank lines, at
        // 20 + 16 * 7 = 132.
        std::vector<std::string> lines(slot + 1);
        lines[slot] = "Hello";
        const auto pixels = Render(WriteReadme(Joined(lines, "\n")), 0);
        const RECT ink = InkBox(pixels, TEXT_W, 0);
        const int top = 20 + 16 * slot;
        EXPECT_GE(ink.left, 20) << slot;
        // Leaves two pixels for the gap between the edge of the first cell and its glyph.
        EXPECT_LE(ink.left, 22) << slot;
        EXPECT_LE(ink.right, 20 + extent.cx) << slot;
        EXPECT_GE(ink.top, top) << slot;
        EXPECT_LE(ink.bottom, top + extent.cy) << slot;
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), AMBER) > 0, true) << slot;
        // Slot 0 comes first in the list, so first is set before the comparisons below use it.
        if (slot == 0)
            first = ink;
        EXPECT_EQ(ink.top - first.top, 16 * slot);
        EXPECT_EQ(ink.left, first.left);
    }
}

TEST_F(RenderPageTest, AmberOnlyInsideEachLinesBox)
{
    // Descenders, brackets and bytes above 0x7F try the edges of the cells, and the empty line
    // tries a slot without ink.
    const std::vector<std::string> lines = {"Pelgar's Dava Demo", "gjpqy |[]{} \xC9\xC0\xC7", "", "W.W.W.W.W"};
    const auto pixels = Render(WriteReadme(Joined(lines, "\n")), 0);
    std::vector<RECT> boxes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SIZE extent = Extent(lines[i].c_str());
        const LONG top = 20 + 16 * static_cast<LONG>(i);
        // The empty line's box has no width, so it allows no pixels at all.
        boxes.push_back({20, top, 20 + extent.cx, top + extent.cy});
    }
    int ink = 0;
    for (int y = 0; y < TEXT_H; ++y) {
        for (int x = 0; x < TEXT_W; ++x) {
            if (pixels[y * TEXT_W + x] == 0)
                continue;
            ++ink;
            const bool inside = std::any_of(boxes.begin(), boxes.end(), [&](const RECT& b) {
                return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
            });
            ASSERT_TRUE(inside) << "(" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(ink, 100);
}

TEST_F(RenderPageTest, LongLineIsCutAtTheSurfaceEdge)
{
    // A narrow surface shows whether anything wraps into the next row.
    const int W = 120, H = 60;
    IDirectDrawSurface7* surface = MakeSurface(W, H);
    g_gfx->ClearSurf(MARKER, surface);
    // The first line is 1,048,576 characters long. The second must still land in the second slot,
    // which shows that the first was taken as one line.
    const std::string path = WriteReadme(std::string(1 << 20, 'W') + "\nWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n");
    RenderPage(surface, path.c_str(), 0, LINES_PER_PAGE);
    const auto pixels = ReadPixels(surface, W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(pixels[y * W + x], MARKER) << "(" << x << ", " << y << ")";
    }
    // Text cells are filled with black, which differs from MARKER, so the box here is that of the
    // cells and not just of the glyphs.
    const RECT ink = InkBox(pixels, W, MARKER);
    EXPECT_EQ(ink.left, 20);
    EXPECT_EQ(ink.right, W);
    EXPECT_EQ(ink.top, 20);
    // The second slot starts at 20 + 16 = 36. A wrapped third row would start at 52, still inside
    // the 60 rows, and push the bottom lower.
    EXPECT_EQ(ink.bottom, 36 + Extent("W").cy);
}

}  // namespace
