#include "readme_edit.h"

#include <map>

#include "gdi/codepage.h"
#include "gdi/unicode.h"
#include "readme_text.h"

namespace {

const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The character of each byte in Windows-1252, and of the five with none
// there, the control character of their value.
char32_t CharacterOf(unsigned char byte)
{
    char32_t c = 0;
    return AnsiCodePoint(byte, &c) ? c : byte;
}

std::string Windows1252ToUtf8(const std::string& bytes)
{
    std::string utf8;
    for (char byte : bytes)
        AppendUtf8(CharacterOf(static_cast<unsigned char>(byte)), utf8);
    return utf8;
}

// The characters of valid UTF-8; false for anything else.
bool CodePointsOf(const std::string& utf8, std::u32string* characters)
{
    WideString wide;
    if (!DecodeUtf8(utf8.data(), utf8.size(), &wide))
        return false;
    *characters = Utf16CodePoints(wide.data(), wide.size());
    return true;
}

// The Windows-1252 bytes of characters; false when one has no byte there.
bool Windows1252Of(const std::u32string& characters, std::string* bytes)
{
    static const std::map<char32_t, char> s_bytes = [] {
        std::map<char32_t, char> table;
        for (int byte = 0; byte < 256; ++byte)
            table[CharacterOf(static_cast<unsigned char>(byte))] = static_cast<char>(byte);
        return table;
    }();
    bytes->clear();
    for (char32_t c : characters) {
        const auto found = s_bytes.find(c);
        if (found == s_bytes.end())
            return false;
        *bytes += found->second;
    }
    return true;
}

}  // namespace

ReadmeText ReadmeAsText(const std::string& bytes)
{
    ReadmeText readme;
    const std::size_t newline = bytes.find('\n');
    readme.lineEnd = newline != std::string::npos && newline > 0 && bytes[newline - 1] == '\r' ? "\r\n"
                     : newline != std::string::npos                                            ? "\n"
                                                                                               : "\r\n";
    const bool utf8 = ReadsAsUtf8(bytes);
    const std::size_t start =
        utf8 && bytes.compare(0, BYTE_ORDER_MARK.size(), BYTE_ORDER_MARK) == 0 ? BYTE_ORDER_MARK.size() : 0;
    // Line by line, as the pages take them: a line that is not valid UTF-8
    // in a UTF-8 readme is drawn as its bytes.
    for (std::size_t at = start; at <= bytes.size();) {
        std::size_t end = bytes.find('\n', at);
        const bool last = end == std::string::npos;
        if (last)
            end = bytes.size();
        std::size_t cut = end;
        if (!last && cut > at && bytes[cut - 1] == '\r')
            --cut;
        const std::string line = bytes.substr(at, cut - at);
        std::u32string characters;
        readme.utf8 += utf8 && CodePointsOf(line, &characters) ? line : Windows1252ToUtf8(line);
        if (last)
            break;
        readme.utf8 += '\n';
        at = end + 1;
    }
    return readme;
}

std::string ReadmeFromText(const std::string& utf8, const std::string& lineEnd)
{
    std::u32string characters;
    if (!CodePointsOf(utf8, &characters)) {
        characters.clear();
        for (char byte : utf8)
            characters += CharacterOf(static_cast<unsigned char>(byte));
    }
    std::u32string ended;
    for (char32_t c : characters) {
        if (c == '\n')
            ended.append(lineEnd.begin(), lineEnd.end());
        else
            ended += c;
    }
    std::string bytes;
    if (Windows1252Of(ended, &bytes) && !ReadsAsUtf8(bytes))
        return bytes;
    std::string out = BYTE_ORDER_MARK;
    for (char32_t c : ended)
        AppendUtf8(c, out);
    return out;
}
