// A readme read into an editor's text and written back: the encoding and the
// line ends a readme comes back in, and text that reads back as itself.
#include <string>

#include <gtest/gtest.h>

#include "release/readme_edit.h"

namespace {

const std::string BOM = "\xEF\xBB\xBF";

TEST(ReadmeEdit, EachReadmeIsReadAsThePagesReadIt)
{
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
        std::string lineEnd;
    } cases[] = {
        {"nothing", "", "", "\r\n"},
        {"one line, no end", "abc", "abc", "\r\n"},
        {"Windows-1252, CRLF",
         "Gr\xFC\xDF"
         "e\r\ncaf\xE9\r\n",
         "Gr\u00fc\u00dfe\ncaf\u00e9\n", "\r\n"},
        {"a byte with no character", "a\x81z\n", "a\u0081z\n", "\n"},
        {"the euro sign and a lone CR", "\x80\rb\n", "\u20ac\rb\n", "\n"},
        {"UTF-8, LF", "\xD0\x9F\xD1\x80\xD0\xB8\n\xE2\x82\xAC", "\u041f\u0440\u0438\n\u20ac", "\n"},
        {"UTF-8 with its mark, ASCII", BOM + "hi\r\nthere", "hi\nthere", "\r\n"},
    };
    for (const auto& c : cases) {
        const ReadmeText read = ReadmeAsText(c.bytes);
        EXPECT_EQ(read.utf8, c.text) << c.what;
        EXPECT_EQ(read.lineEnd, c.lineEnd) << c.what;
    }
}

TEST(ReadmeEdit, EditedTextKeepsWindows1252WhereItCanAndReadsBackAsItself)
{
    const struct {
        const char* what;
        std::string text;
        std::string lineEnd;
        std::string bytes;
    } cases[] = {
        {"ASCII", "hi\nthere", "\r\n", "hi\r\nthere"},
        {"Windows-1252's letters and signs", "caf\u00e9 \u20ac\u2013\n", "\n", "caf\xE9 \x80\x96\n"},
        {"a byte with no character", "a\u0081z", "\n", "a\x81z"},
        {"a character Windows-1252 lacks", "\u041f\u0440\u0438\n", "\r\n", BOM + "\xD0\x9F\xD1\x80\xD0\xB8\r\n"},
        // Its Windows-1252 bytes, C3 A9, are UTF-8 for one letter: the pages
        // would read them as that.
        {"Windows-1252 that reads as UTF-8", "\u00c3\u00a9", "\n", BOM + "\xC3\x83\xC2\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadmeFromText(c.text, c.lineEnd), c.bytes) << c.what;
        const ReadmeText back = ReadmeAsText(ReadmeFromText(c.text, c.lineEnd));
        EXPECT_EQ(back.utf8, c.text) << c.what;
    }
}

}  // namespace
