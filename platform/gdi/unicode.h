// UTF-16 read character by character, and characters written as UTF-8: how
// the wide text calls read their strings and say what they drew, and how the
// release's tools read a readme's lines as those calls draw them.
//
// Units are UTF-16 code units, characters Unicode code points. A high
// surrogate (0xD800 to 0xDBFF) followed by a low one (0xDC00 to 0xDFFF) is
// one character of two units; any other surrogate is lone: one unit that is
// no character, which the text calls draw as the missing glyph. Plain
// functions; any thread.
#pragma once

#include <cstddef>
#include <string>

struct Utf16Character {
    bool whole = false;      // false for a lone surrogate
    char32_t codePoint = 0;  // the character; for a lone surrogate, its unit
    std::size_t units = 1;   // 2 for a pair, else 1
};

// The character that starts at text[at], of the n units of text (at < n).
Utf16Character Utf16CharacterAt(const char16_t* text, std::size_t n, std::size_t at);

// The characters of n units of text, lone surrogates left out.
std::u32string Utf16CodePoints(const char16_t* text, std::size_t n);

// Appends a character (at most 0x10FFFF, no surrogate) as UTF-8.
void AppendUtf8(char32_t character, std::string& utf8);
