/*
 * Splits a file into lines byte by byte from the stream's buffer, with m_atEnd remembering that
 * the text has ended.
 */
#include "text_mode_file.h"

namespace {

const int CTRL_Z = 0x1A;

}  // namespace

TextModeFile::TextModeFile(const char* fileName)
    : m_file(fileName, std::ios::in | std::ios::binary), m_atEnd(!m_file.is_open())
{
}

bool TextModeFile::ReadLine(std::string& line)
{
    line.clear();
    if (m_atEnd)
        return false;

    std::streambuf& in = *m_file.rdbuf();
    const int eof = std::char_traits<char>::eof();
    bool took = false;
    for (;;) {
        int c = in.sbumpc();
        if (c == eof || c == CTRL_Z) {
            m_atEnd = true;
            break;
        }
        took = true;
        if (c == '\n')
            break;
        // sgetc only peeks, so a CR followed by another byte loses nothing: "a\rb" stays one line
        // of three bytes.
        if (c == '\r' && in.sgetc() == '\n') {
            in.sbumpc();
            break;
        }
        if (line.size() < MAX_KEPT)
            line.push_back(static_cast<char>(c));
    }
    return took;
}
