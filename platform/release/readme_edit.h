// A readme as an editor holds it, and back: its bytes read as the pages read
// them (text/readme_text.h's one rule) into text, and edited text written
// into bytes that the same rule reads back as that text. Plain values in and
// out; any thread.
#pragma once

#include <string>

struct ReadmeText {
    std::string utf8;     // the text, its lines joined by '\n'
    std::string lineEnd;  // "\r\n" or "\n", as its bytes end their lines
};

// The text of a readme's bytes. UTF-8 (its byte-order mark left out) where
// the pages read it so; else Windows-1252, each of the five bytes with no
// character there taken for the control character of its value (0x81 as
// U+0081), so that it comes back as it was. The line end is the first the
// bytes hold, "\r\n" when they hold none; a lone '\r' is text.
ReadmeText ReadmeAsText(const std::string& bytes);

// The bytes of edited text, its lines ended as lineEnd says: Windows-1252
// where every character has a byte there and the pages read those bytes as
// Windows-1252; else UTF-8 after its byte-order mark, which the pages always
// read as UTF-8. Text that is not valid UTF-8 is taken for Windows-1252
// bytes as they are.
std::string ReadmeFromText(const std::string& utf8, const std::string& lineEnd);
