/*
 * Converts bytes to base64 text and back, three bytes to four digits at a time through one 24-bit
 * number. The encoder looks digits up in a table and the decoder reverses that with range checks.
 * The decoder is strict: it collects into a local buffer and hands it over only once the whole
 * text has passed, so a refused text leaves the caller's vector empty.
 */
#include "base64.h"

#include <algorithm>

namespace {

const char BASE64_DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A base64 digit's value; -1 for any other character.
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    return c == '+' ? 62 : c == '/' ? 63 : -1;
}

}  // namespace

std::string EncodeBase64(const std::vector<std::uint8_t>& data)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, data.size() - i);
        // Missing bytes count as zero. The single byte 0x4D gives 0x4D0000, whose first two digits
        // are 19 and 16, so the text is "TQ==".
        const std::uint32_t v = static_cast<std::uint32_t>(data[i]) << 16 |
                                (n > 1 ? static_cast<std::uint32_t>(data[i + 1]) << 8 : 0) | (n > 2 ? data[i + 2] : 0);
        out += BASE64_DIGITS[v >> 18];
        out += BASE64_DIGITS[(v >> 12) & 63];
        out += n > 1 ? BASE64_DIGITS[(v >> 6) & 63] : '=';
        out += n > 2 ? BASE64_DIGITS[v & 63] : '=';
    }
    return out;
}

bool DecodeBase64(const std::string& text, std::vector<std::uint8_t>* data)
{
    data->clear();
    if (text.size() % 4 != 0)
        return false;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding only ends the text: "x===" never, "xx==" or "xxx=".
        const int padding = last && text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            // Padding counts as zero digits; an = anywhere else has no value and fails here.
            const int digit = k < 4 - padding ? Base64Value(text[i + k]) : 0;
            if (digit < 0)
                return false;
            v = v << 6 | static_cast<std::uint32_t>(digit);
        }
        // The bits the padding drops must be zero, so that bytes have one text only.
        if ((padding == 1 && (v & 0xFF) != 0) || (padding == 2 && (v & 0xFFFF) != 0))
            return false;
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (padding < 2)
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (padding < 1)
            out.push_back(static_cast<std::uint8_t>(v));
    }
    *data = std::move(out);
    return true;
}
