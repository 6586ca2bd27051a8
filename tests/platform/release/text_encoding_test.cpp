// The guess of a readme's encoding, from bytes whose encoding the test knows;
// whether they are UTF-8 is the pages' rule, tested with the pages.
#include <string>

#include <gtest/gtest.h>

#include "release/text_encoding.h"

namespace {

TEST(TextEncoding, EachTextIsTakenForWhatItIs)
{
    const struct {
        const char* what;
        std::string bytes;
        bool utf8;
        TextEncoding encoding;
        std::size_t multiByte;
        std::size_t boxDrawing;
    } cases[] = {
        {"nothing", "", false, TextEncoding::Ascii, 0, 0},
        {"ASCII", "Greetings to all\r\n", false, TextEncoding::Ascii, 0, 0},
        // The sample's bytes: an en dash, a copyright sign, a middle dot.
        {"Windows-1252",
         "\x96 \xA9 2004 Quoxel \xB7 S\xFC"
         "dstrand",
         false, TextEncoding::Windows1252, 0, 0},
        {"two box bytes apart", "a\xB3 b\xB3", false, TextEncoding::Windows1252, 0, 0},
        {"UTF-8 Greek", "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7", true, TextEncoding::Utf8, 4, 0},
        {"UTF-8 Cyrillic and a euro", "\xD0\x9C\xD0\xB8\xD1\x80 \xE2\x82\xAC", true, TextEncoding::Utf8, 4, 0},
        {"a byte-order mark", "\xEF\xBB\xBFplain", true, TextEncoding::Utf8, 0, 0},
        {"UTF-8 box drawing", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", true, TextEncoding::Utf8, 3, 0},
        {"a box in code page 437", "\xC9\xCD\xCD\xBB\r\n\xBA  \xBA\r\n", false, TextEncoding::Cp437Art, 0, 6},
        {"shades", "\xB0\xB1\xB2\xDB", false, TextEncoding::Cp437Art, 0, 4},
    };
    for (const auto& c : cases) {
        const EncodingGuess guess = GuessEncoding(c.bytes.data(), c.bytes.size(), c.utf8);
        EXPECT_EQ(guess.encoding, c.encoding) << c.what;
        EXPECT_EQ(guess.multiByteCharacters, c.multiByte) << c.what;
        EXPECT_EQ(guess.boxDrawingBytes, c.boxDrawing) << c.what;
        EXPECT_EQ(guess.byteOrderMark, c.bytes.rfind("\xEF\xBB\xBF", 0) == 0) << c.what;
    }
}

}  // namespace
