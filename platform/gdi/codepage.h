// The ANSI code page, Windows-1252, as the text calls read it. The table is
// built once, on first use, through iconv. One thread.
#pragma once

#include <string>

// The Unicode code point of one byte, or false for the five bytes that have
// no character (0x81, 0x8D, 0x8F, 0x90, 0x9D).
bool AnsiCodePoint(unsigned char byte, char32_t* codePoint);

// n bytes as UTF-8; bytes with no character are left out.
std::string AnsiToUtf8(const char* text, std::size_t n);
