// An 8-bit text file read line by line the way a Windows text-mode stream
// reads it: CR LF and LF end a line, a CR elsewhere stays in the line, and a
// Ctrl-Z (0x1A) ends the text.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

class TextModeFile {
public:
    // Only this much of a line is kept; the rest is read past up to the
    // line's end. No page is wide enough to show more.
    static constexpr std::size_t MAX_KEPT = 64 * 1024;

    // A file that cannot be opened reads as one with no lines.
    explicit TextModeFile(const char* fileName);

    // The next line, without its end, into line. After the last line (or
    // for a file that could not be opened) line is empty and the result is
    // false; so is every later read. A last line without a line feed is
    // still a line.
    bool ReadLine(std::string& line);

private:
    std::ifstream m_file;
    bool m_atEnd;
};
