// Readmes in UTF-8: which readmes the pages read so, and what a page shows of
// them, judged against the same text in Windows-1252 and against the font's
// missing glyph as Windows-1252 bytes with no character draw it.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "headless_display_test.h"
#include "pages.h"
#include "readme_and_ink.h"
#include "readme_text.h"
#include "textstyle.h"

namespace {

const char* const MARK = "\xEF\xBB\xBF";

TEST(ReadmeEncoding, UTF8OnlyWithAMarkOrValidWithAMultiByteCharacter)
{
    const std::string filler = "\xC3\xA9" + std::string(README_JUDGED - 4, 'a');
    const std::string cutAtTheLimit = filler + "\xE2\x82";  // a euro sign the limit splits
    const std::string invalidAtTheLimit = filler + "\xC3\xE9";
    const struct {
        const char* what;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"nothing", "", false},
        {"ASCII", "Greetings to all\r\n", false},
        {"Windows-1252",
         "Gr\xFC\xDF"
         "e, caf\xE9\r\n",
         false},
        {"Greek", "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7", true},
        {"a character past U+FFFF", "\xF0\x9F\x98\x80", true},
        {"a mark before ASCII", std::string(MARK) + "plain", true},
        {"a mark alone", MARK, true},
        {"a lead byte without its follower", "caf\xC3", false},
        {"a follower without its lead byte", "caf\xA9", false},
        {"an overlong slash", "a\xC0\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a UTF-8 character, then a Windows-1252 one", "\xC3\xA9 \xE9", false},
        {"Windows-1252 after a Ctrl-Z, never read", "\xC3\xA9\x1A\xE9", true},
        {"UTF-8 only after a Ctrl-Z", "abc\x1A\xC3\xA9", false},
        {"a character cut by the part judged", cutAtTheLimit, true},
        {"bytes at the limit that are no character", invalidAtTheLimit, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadsAsUtf8(c.bytes), c.utf8) << c.what;
}

class Utf8PageTest : public HeadlessDisplayTest {
protected:
    std::vector<std::uint16_t> Render(const std::string& bytes)
    {
        IDirectDrawSurface7* surface = MakeSurface(TEXT_W, TEXT_H);
        RenderPage(surface, WriteReadme(bytes).c_str(), 0, 19);
        return ReadPixels(surface, TEXT_W, TEXT_H);
    }
};

// The pixels of line i (from 0) of a page.
std::vector<std::uint16_t> Line(const std::vector<std::uint16_t>& page, int i)
{
    const auto top = page.begin() + static_cast<std::ptrdiff_t>(PAGE_LINE_Y + PAGE_LINE_STEP * i) * TEXT_W;
    return std::vector<std::uint16_t>(top, top + PAGE_LINE_STEP * TEXT_W);
}

bool Lit(const std::vector<std::uint16_t>& pixels)
{
    const RECT box = InkBox(pixels, TEXT_W, 0);
    return box.left < box.right;
}

// Each readme against one in Windows-1252 that must show the same: the
// Latin letters are the same characters, and a character the font lacks
// shows as byte 0x81 does, which has no character and so draws the missing
// glyph.
TEST_F(Utf8PageTest, ShowsWhatTheSameTextInWindows1252Shows)
{
    const struct {
        const char* what;
        std::string utf8;
        std::string windows1252;
    } cases[] = {
        {"accents",
         "Gr\xC3\xBC\xC3\x9F"
         "e, caf\xC3\xA9\r\n",
         "Gr\xFC\xDF"
         "e, caf\xE9\r\n"},
        {"a mark, not drawn",
         std::string(MARK) + "Gr\xC3\xBC\xC3\x9F"
                             "e\r\nline 2",
         "Gr\xFC\xDF"
         "e\r\nline 2"},
        {"a mark before ASCII", std::string(MARK) + "plain\nASCII", "plain\nASCII"},
        {"CJK the font lacks", "caf\xC3\xA9 \xE4\xB8\xAD!\r\n", "caf\xE9 \x81!\r\n"},
        {"a character past U+FFFF the font lacks", "\xC3\xA9\xF0\xA0\x80\x80\r\n", "\xE9\x81\r\n"},
        {"a NUL ends what is drawn", std::string("\xC3\xA9 a\0b\r\nc", 9), std::string("\xE9 a\0b\r\nc", 8)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render(c.utf8), Render(c.windows1252)) << c.what;
}

TEST_F(Utf8PageTest, NotUtf8IsReadAsWindows1252ByteForByte)
{
    // Valid UTF-8 on line 1, then a byte that is not: all of it is
    // Windows-1252, so line 1 shows A tilde and the copyright sign.
    const std::vector<std::uint16_t> page = Render("caf\xC3\xA9\r\n\xE9\r\n");
    IDirectDrawSurface7* surface = MakeSurface(TEXT_W, TEXT_H);
    TextStyle style;
    style.Set("Verdana", 10, 0xFABA0E, 0, 0, 0, 0, 0);
    HDC dc = g_gfx->GetDC(surface);
    style.Draw("caf\xC3\xA9", dc, PAGE_LINE_X, PAGE_LINE_Y);
    style.Draw("\xE9", dc, PAGE_LINE_X, PAGE_LINE_Y + PAGE_LINE_STEP);
    g_gfx->ReleaseDC(surface, dc);
    EXPECT_EQ(page, ReadPixels(surface, TEXT_W, TEXT_H));
}

TEST_F(Utf8PageTest, GreekAndCyrillicShowAsTheirOwnGlyphs)
{
    const std::string greek = "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1";  // 8 letters
    const std::string cyrillic = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";               // 6 letters
    const std::vector<std::uint16_t> page = Render("Gr\xC3\xBC\xC3\x9F"
                                                   "e\r\n" +
                                                   greek + "\r\n" + cyrillic + "\r\n");
    // What Windows-1252 would show of them: a letter each as '?', or each
    // byte as a letter of its own.
    const std::vector<std::uint16_t> asQuestionMarks = Render("Gr\xFC\xDF"
                                                              "e\r\n????????\r\n??????\r\n");
    const std::vector<std::uint16_t> asBytes = Render("\xE9\r\n" + greek + "\r\n" + cyrillic + "\r\n");
    for (int i : {1, 2}) {
        EXPECT_TRUE(Lit(Line(page, i))) << "line " << i;
        EXPECT_NE(Line(page, i), Line(asQuestionMarks, i)) << "line " << i;
        EXPECT_NE(Line(page, i), Line(asBytes, i)) << "line " << i;
    }
    EXPECT_EQ(Line(page, 0), Line(Render("Gr\xFC\xDF"
                                         "e\r\n"),
                                  0));
}

}  // namespace
