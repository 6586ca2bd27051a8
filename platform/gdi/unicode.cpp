/*
 * Decodes UTF-16 one character at a time and encodes single code points as UTF-8. Utf16CodePoints
 * walks a text by calling Utf16CharacterAt and stepping by the units each result reports;
 * AppendUtf8 stands apart and takes one code point per call. Nothing is kept between calls.
 */
#include "unicode.h"

namespace {

bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

}  // namespace

Utf16Character Utf16CharacterAt(const char16_t* text, std::size_t n, std::size_t at)
{
    const char32_t unit = text[at];
    // The bound is tested before the next unit is read, so a high surrogate in the last place
    // counts as lone. 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (IsHighSurrogate(unit) && at + 1 < n && IsLowSurrogate(text[at + 1]))
        return {true, 0x10000 + ((unit - 0xD800) << 10) + (text[at + 1] - 0xDC00u), 2};
    return {!IsHighSurrogate(unit) && !IsLowSurrogate(unit), unit, 1};
}

std::u32string Utf16CodePoints(const char16_t* text, std::size_t n)
{
    std::u32string characters;
    for (std::size_t at = 0; at < n;) {
        const Utf16Character c = Utf16CharacterAt(text, n, at);
        if (c.whole)
            characters += c.codePoint;
        // A lone surrogate still counts one unit, so the loop moves on past it.
        at += c.units;
    }
    return characters;
}

void AppendUtf8(char32_t c, std::string& utf8)
{
    if (c < 0x80) {
        utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
        utf8 += static_cast<char>(0xC0 | (c >> 6));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC: its top 4 bits, then two groups of 6.
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (c >> 18));
        utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
}
