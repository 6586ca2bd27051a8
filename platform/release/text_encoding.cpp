/*
 * Gathers every clue in one pass over the bytes, then decides in a fixed order: the caller's utf8
 * verdict, a box-drawing run, any high byte.
 */
#include "text_encoding.h"

namespace {

constexpr unsigned char BOX_FIRST = 0xB0;
constexpr unsigned char BOX_LAST = 0xDF;
constexpr std::size_t BOX_RUN = 3;

bool IsBoxDrawing(unsigned char byte)
{
    return byte >= BOX_FIRST && byte <= BOX_LAST;
}

}  // namespace

EncodingGuess GuessEncoding(const char* bytes, std::size_t n, bool utf8)
{
    EncodingGuess guess;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    guess.byteOrderMark = n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;

    bool high = false;
    std::size_t leads = 0;
    std::size_t boxDrawing = 0;
    std::size_t run = 0;
    bool runFound = false;
    for (std::size_t i = 0; i < n; ++i) {
        high = high || b[i] >= 0x80;
        // Continuation bytes are 10xxxxxx and fail this test, so a valid multi-byte character
        // counts once.
        leads += (b[i] & 0xC0) == 0xC0;
        boxDrawing += IsBoxDrawing(b[i]);
        // B0 B1 41 B2 only reaches a run of 2; B0 B1 B2 reaches 3.
        run = IsBoxDrawing(b[i]) ? run + 1 : 0;
        runFound = runFound || run >= BOX_RUN;
    }
    if (utf8) {
        guess.encoding = TextEncoding::Utf8;
        // The mark EF BB BF has one lead byte, EF.
        guess.multiByteCharacters = leads - (guess.byteOrderMark ? 1 : 0);
    } else if (runFound) {
        guess.encoding = TextEncoding::Cp437Art;
        guess.boxDrawingBytes = boxDrawing;
    } else {
        guess.encoding = high ? TextEncoding::Windows1252 : TextEncoding::Ascii;
    }
    return guess;
}
