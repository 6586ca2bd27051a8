/*
 * Converts text through iconv in two separate ways. The Windows-1252 calls look bytes up in a
 * table that is built on first use and holds each byte's code point and UTF-8 form, so they need
 * no iconv afterwards. MultiByteToWideChar does not use the table: it opens its own converter on
 * each call and turns UTF-8 into UTF-16 units, which it counts or stores.
 */
#include "codepage.h"

#include <iconv.h>
#include <win32_text.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>

namespace {

struct AnsiChar {
    bool defined = false;
    char32_t codePoint = 0;
    // Not zero-terminated: utf8Length says how many bytes count.
    char utf8[4] = {};
    std::size_t utf8Length = 0;
};

// Converts one byte; false when iconv finds no character for it.
bool ConvertByte(iconv_t cd, unsigned char byte, char* out, std::size_t outSize, std::size_t* written)
{
    char in = static_cast<char>(byte);
    char* inPtr = &in;
    std::size_t inLeft = 1;
    char* outPtr = out;
    std::size_t outLeft = outSize;
    // Puts the descriptor back in its initial state, so a byte that failed before cannot affect
    // this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
        return false;
    *written = outSize - outLeft;
    return true;
}

std::array<AnsiChar, 256> BuildTable()
{
    std::array<AnsiChar, 256> table;
    iconv_t toUcs4 = iconv_open("UCS-4LE", "WINDOWS-1252");
    iconv_t toUtf8 = iconv_open("UTF-8", "WINDOWS-1252");
    if (toUcs4 == reinterpret_cast<iconv_t>(-1) || toUtf8 == reinterpret_cast<iconv_t>(-1)) {
        // Without the converter only ASCII is known for sure.
        for (int b = 0; b < 0x80; ++b) {
            table[b] = {true, static_cast<char32_t>(b), {static_cast<char>(b)}, 1};
        }
    } else {
        for (int b = 0; b < 256; ++b) {
            unsigned char ucs4[4];
            std::size_t written = 0;
            AnsiChar& c = table[b];
            if (!ConvertByte(toUcs4, static_cast<unsigned char>(b), reinterpret_cast<char*>(ucs4), sizeof ucs4,
                             &written) ||
                written != 4)
                continue;
            // Least significant byte first: 0x80, the euro sign, arrives as AC 20 00 00 and gives
            // 0x20AC.
            c.codePoint = static_cast<char32_t>(ucs4[0] | (ucs4[1] << 8) | (ucs4[2] << 16) |
                                                (static_cast<std::uint32_t>(ucs4[3]) << 24));
            // A byte counts as defined only when both conversions succeed.
            c.defined = ConvertByte(toUtf8, static_cast<unsigned char>(b), c.utf8, sizeof c.utf8, &c.utf8Length);
        }
    }
    if (toUcs4 != reinterpret_cast<iconv_t>(-1))
        iconv_close(toUcs4);
    if (toUtf8 != reinterpret_cast<iconv_t>(-1))
        iconv_close(toUtf8);
    return table;
}

const std::array<AnsiChar, 256>& Table()
{
    static const std::array<AnsiChar, 256> table = BuildTable();
    return table;
}

}  // namespace

bool AnsiCodePoint(unsigned char byte, char32_t* codePoint)
{
    const AnsiChar& c = Table()[byte];
    if (c.defined)
        *codePoint = c.codePoint;
    return c.defined;
}

std::string AnsiToUtf8(const char* text, std::size_t n)
{
    std::string utf8;
    for (std::size_t i = 0; i < n; ++i) {
        const AnsiChar& c = Table()[static_cast<unsigned char>(text[i])];
        if (c.defined)
            utf8.append(c.utf8, c.utf8Length);
    }
    return utf8;
}

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int n, LPWSTR wide, int wideSize)
{
    // Only strict UTF-8 with an explicit length is taken; a length of -1 for zero-terminated text
    // gives 0.
    if (codePage != CP_UTF8 || flags != MB_ERR_INVALID_CHARS || n <= 0 || !text || wideSize < 0 ||
        (wideSize > 0 && !wide))
        return 0;
    iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    char* in = const_cast<char*>(text);
    std::size_t inLeft = static_cast<std::size_t>(n);
    std::size_t units = 0;
    bool valid = true;
    // Each round yields at most 4096 bytes, or 2048 units; iconv moves in and inLeft on, so the
    // next round resumes there. A malformed or cut-off sequence ends the loop and the result is 0.
    while (valid && inLeft > 0) {
        char out[4096];
        char* outPtr = out;
        std::size_t outLeft = sizeof out;
        // E2BIG only means the buffer is full: go on with the rest.
        valid = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) || errno == E2BIG;
        const std::size_t got = (sizeof out - outLeft) / 2;
        for (std::size_t i = 0; valid && i < got; ++i) {
            // With wideSize 0 the units are only counted, so a caller can size its buffer first; a
            // character beyond U+FFFF counts as two.
            if (wideSize > 0) {
                // Too small a buffer gives 0, though the units that fitted are already written.
                if (units >= static_cast<std::size_t>(wideSize)) {
                    valid = false;
                    break;
                }
                wide[units] = static_cast<WCHAR>(static_cast<unsigned char>(out[2 * i]) |
                                                 (static_cast<unsigned char>(out[2 * i + 1]) << 8));
            }
            ++units;
        }
    }
    iconv_close(cd);
    return valid && units <= INT_MAX ? static_cast<int>(units) : 0;
}
