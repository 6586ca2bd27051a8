// What encoding 8-bit text most likely has, judged from its bytes alone, so
// that a group can be told how the program will show its readme. Plain bytes
// in, a guess out; any thread.
#pragma once

#include <cstddef>

enum class TextEncoding { Ascii, Windows1252, Utf8, Cp437Art };

struct EncodingGuess {
    TextEncoding encoding = TextEncoding::Ascii;
    bool byteOrderMark = false;           // starts with UTF-8's EF BB BF
    std::size_t multiByteCharacters = 0;  // Utf8: its characters of two to four bytes, the mark aside
    std::size_t boxDrawingBytes = 0;      // Cp437Art: its bytes from 0xB0 to 0xDF
};

// Utf8 when utf8 says the pages read the bytes as UTF-8 (ReadsAsUtf8 of
// text/readme_text.h, the one rule), counting its characters of more than one
// byte in all n bytes; they must then be valid UTF-8. Else Cp437Art when
// three or more bytes from 0xB0 to 0xDF stand together somewhere: code page
// 437's box-drawing and block characters, which in Windows-1252 are letters
// and signs that seldom stand three in a row. Else Ascii when every byte is
// below 0x80, Windows1252 otherwise.
EncodingGuess GuessEncoding(const char* bytes, std::size_t n, bool utf8);
