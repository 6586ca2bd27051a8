/*
 * Checks three conversions at the edges of their ranges: reading one character out of UTF-16
 * units, turning a run of units into code points, and appending one character as UTF-8. The first
 * and last work from tables run by one loop, with a label or the character's value in the failure
 * message. A surrogate without its partner is where the two readers differ: the single read
 * reports it with whole false, while the run drops it.
 */
#include <string>

#include <gtest/gtest.h>

#include "gdi/unicode.h"

namespace {

TEST(GdiUnicode, ReadsPairsAndLoneSurrogatesOfUtf16)
{
    const struct {
        const char* what;
        std::u16string text;
        std::size_t at;
        // The fields are whole, codePoint and units. A lone surrogate keeps its own value and a
        // length of 1, so a reader that advances by units gets past it. For 0xD83D, 0xDE00 the
        // pair gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 and a length of 2.
        Utf16Character expected;
    } cases[] = {
        {"a letter", u"A", 0, {true, U'A', 1}},
        {"the last unit before the surrogates", u"\uD7FF", 0, {true, 0xD7FF, 1}},
        {"the first unit after them", u"\uE000", 0, {true, 0xE000, 1}},
        {"the last unit", u"\uFFFF", 0, {true, 0xFFFF, 1}},
        {"the first pair", {0xD800, 0xDC00}, 0, {true, 0x10000, 2}},
        {"the last pair", {0xDBFF, 0xDFFF}, 0, {true, 0x10FFFF, 2}},
        {"a pair after a letter", {u'x', 0xD83D, 0xDE00}, 1, {true, 0x1F600, 2}},
        {"a high surrogate at the end", {u'x', 0xD83D}, 1, {false, 0xD83D, 1}},
        {"a high surrogate before a letter", {0xDBFF, u'x'}, 0, {false, 0xDBFF, 1}},
        {"a high surrogate before another", {0xD800, 0xD800, 0xDC00}, 0, {false, 0xD800, 1}},
        {"a lone low surrogate", {0xDC00, 0xD800}, 0, {false, 0xDC00, 1}},
        {"the last low surrogate", {0xDFFF}, 0, {false, 0xDFFF, 1}},
        {"the low half of a pair read alone", {0xD83D, 0xDE00}, 1, {false, 0xDE00, 1}},
    };
    for (const auto& c : cases) {
        const Utf16Character read = Utf16CharacterAt(c.text.data(), c.text.size(), c.at);
        EXPECT_EQ(read.whole, c.expected.whole) << c.what;
        EXPECT_EQ(read.codePoint, c.expected.codePoint) << c.what;
        EXPECT_EQ(read.units, c.expected.units) << c.what;
    }
}

TEST(GdiUnicode, CodePointsLeaveLoneSurrogatesOut)
{
    // The first 0xD800 is followed by a letter, 0xDC00 has no high half before it, and the last
    // 0xD83D has nothing after it, so those three drop out. The first seven units end on the
    // 0xD83D of the second pair.
    const std::u16string text = {u'a', 0xD800, u'b', 0xDBFF, 0xDFFF, 0xDC00, 0xD83D, 0xDE00, 0xD83D};
    EXPECT_EQ(Utf16CodePoints(text.data(), text.size()), U"ab\U0010FFFF\U0001F600");
    EXPECT_EQ(Utf16CodePoints(text.data(), 0), U"");
    // Cut between its units, a pair is two lone surrogates.
    EXPECT_EQ(Utf16CodePoints(text.data(), 7), U"ab\U0010FFFF");
}

TEST(GdiUnicode, WritesEachLengthOfUtf8AtItsEnds)
{
    const struct {
        char32_t character;
        const char* utf8;
    } cases[] = {
        {0x00, "\x00"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        std::string utf8 = "<";
        AppendUtf8(c.character, utf8);
        // As a C string the first row is empty, since its only byte is the terminator, so the
        // expected zero byte is built by count. The leading "<" shows that the call appends
        // instead of replacing.
        const std::string expected = std::string("<") + (c.character ? c.utf8 : std::string(1, '\0'));
        EXPECT_EQ(utf8, expected) << std::hex << static_cast<unsigned long>(c.character);
    }
}

}  // namespace
