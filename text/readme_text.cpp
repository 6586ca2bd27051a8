#include "readme_text.h"

#include <algorithm>
#include <climits>
#include <fstream>

namespace {

const char CTRL_Z = '\x1A';
const char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";
const std::size_t BYTE_ORDER_MARK_SIZE = 3;

bool StartsWithMark(const std::string& bytes)
{
    return bytes.compare(0, BYTE_ORDER_MARK_SIZE, BYTE_ORDER_MARK) == 0;
}

// How many bytes a character that starts with lead has; 1 for a byte that
// starts none, which the decoder then refuses.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// n less the bytes of a character that starts within the last three bytes
// and needs more than are left.
std::size_t WithoutCutCharacter(const char* bytes, std::size_t n)
{
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, n); ++back) {
        const auto b = static_cast<unsigned char>(bytes[n - back]);
        if ((b & 0xC0) == 0x80)
            continue;
        return SequenceLength(b) > back ? n - back : n;
    }
    return n;
}

}  // namespace

bool DecodeUtf8(const char* bytes, std::size_t n, WideString* text)
{
    text->clear();
    n = WithoutCutCharacter(bytes, n);
    if (n == 0)
        return true;
    if (n > INT_MAX)
        return false;
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(n), nullptr, 0);
    if (units <= 0)
        return false;
    text->resize(static_cast<std::size_t>(units));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(n), &(*text)[0], units) == units;
}

bool ReadsAsUtf8(const std::string& bytes)
{
    if (StartsWithMark(bytes))
        return true;
    std::size_t n = std::min(bytes.find(CTRL_Z), std::min(bytes.size(), README_JUDGED));
    if (n == bytes.size() && n == README_JUDGED)
        n = WithoutCutCharacter(bytes.data(), n);
    const bool multiByte = std::any_of(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n),
                                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return multiByte && n <= INT_MAX &&
           MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(n), nullptr, 0) > 0;
}

std::string ReadReadmeStart(const char* fileName)
{
    std::ifstream file(fileName, std::ios::in | std::ios::binary | std::ios::ate);
    // The pages read a small readme three times at start-up: no room is
    // made for more than the file holds.
    const std::streamoff size = file.tellg();
    file.seekg(0);
    std::string bytes(size > 0 ? std::min<std::size_t>(static_cast<std::size_t>(size), README_JUDGED) : 0, '\0');
    file.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return bytes;
}

ReadmeFile::ReadmeFile(const char* fileName) : m_file(fileName), m_utf8(ReadsAsUtf8(ReadReadmeStart(fileName)))
{
}

bool ReadmeFile::ReadLine(ReadmeLine& line)
{
    const bool took = m_file.ReadLine(line.bytes);
    if (m_first && m_utf8 && StartsWithMark(line.bytes))
        line.bytes.erase(0, BYTE_ORDER_MARK_SIZE);
    m_first = false;
    line.wide = m_utf8 && DecodeUtf8(line.bytes.data(), line.bytes.size(), &line.text);
    if (!line.wide)
        line.text.clear();
    return took;
}
