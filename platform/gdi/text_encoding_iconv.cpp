/*
 * Guesses a text's encoding from its bytes: one pass gathers counts, then the tests run from the
 * strongest evidence to the weakest. A byte order mark or valid UTF-8 with high bytes wins, then a
 * run of box-drawing bytes, and what is left is Windows-1252 or plain ASCII.
 */
#include "text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace {

constexpr unsigned char BOX_FIRST = 0xB0;
constexpr unsigned char BOX_LAST = 0xDF;
constexpr std::size_t BOX_RUN = 3;

// Whether iconv reads all n bytes as UTF-8; false too when iconv cannot
// convert from UTF-8 at all.
bool ValidUtf8(const char* bytes, std::size_t n)
{
    iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    char* in = const_cast<char*>(bytes);
    std::size_t inLeft = n;
    bool valid = true;
    // The converted text is thrown away; only success matters. One pass yields at most 1024
    // characters of four bytes each. A sequence cut off at the end of the input is an error other
    // than E2BIG, so it makes the text invalid.
    while (inLeft > 0) {
        char out[4096];
        char* outPtr = out;
        std::size_t outLeft = sizeof out;
        // E2BIG only means the output buffer is full: go on with the rest.
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) && errno != E2BIG) {
            valid = false;
            break;
        }
    }
    iconv_close(cd);
    return valid;
}

bool IsBoxDrawing(unsigned char byte)
{
    return byte >= BOX_FIRST && byte <= BOX_LAST;
}

}  // namespace

EncodingGuess GuessEncoding(const char* bytes, std::size_t n)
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
        // Bytes with both top bits set start a multi-byte UTF-8 character, while continuation
        // bytes have only the first set: C3 A9 counts once.
        leads += (b[i] & 0xC0) == 0xC0;
        boxDrawing += IsBoxDrawing(b[i]);
        run = IsBoxDrawing(b[i]) ? run + 1 : 0;
        runFound = runFound || run >= BOX_RUN;
    }
    // UTF-8 must be tested before the run: the valid pair of characters C3 B6 C3 B6 lies wholly in
    // the box-drawing range and would pass as a run of four.
    if (guess.byteOrderMark || (high && ValidUtf8(bytes, n))) {
        guess.encoding = TextEncoding::Utf8;
        // The mark EF BB BF holds one lead byte of its own, which is not part of the text.
        guess.multiByteCharacters = leads - (guess.byteOrderMark ? 1 : 0);
    } else if (runFound) {
        guess.encoding = TextEncoding::Cp437Art;
        guess.boxDrawingBytes = boxDrawing;
    } else {
        guess.encoding = high ? TextEncoding::Windows1252 : TextEncoding::Ascii;
    }
    return guess;
}
