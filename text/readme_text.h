// How the pages read a readme. A readme that starts with UTF-8's byte-order
// mark, or that is valid UTF-8 holding at least one character of more than
// one byte, is UTF-8, drawn character for character with the wide text calls;
// any other is 8-bit Windows-1252, the ANSI code page, drawn byte for byte.
// The --check and the packer judge a readme with this same rule.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "text_mode_file.h"

typedef std::basic_string<WCHAR> WideString;

// The most of a readme that is judged: a longer one is judged by its start.
const std::size_t README_JUDGED = 16u << 20;

// Whether the pages read a readme whose file starts with bytes (all of it,
// or its first README_JUDGED bytes) as UTF-8. Only the text before the first
// Ctrl-Z counts, as only it is read; a character that the README_JUDGED cut
// splits is not held against the text.
bool ReadsAsUtf8(const std::string& bytes);

// The first README_JUDGED bytes of a file; none for a file that cannot be
// read.
std::string ReadReadmeStart(const char* fileName);

// The UTF-16 of n bytes of UTF-8 (a character cut at their end left out),
// or false when they are not valid UTF-8.
bool DecodeUtf8(const char* bytes, std::size_t n, WideString* text);

// One line of the readme as the pages draw it.
struct ReadmeLine {
    std::string bytes;  // as the file holds it, without its end
    bool wide = false;  // drawn as text rather than as bytes
    WideString text;    // the line's characters when wide
};

// The lines of a readme file, read as TextModeFile reads them and judged
// once, when opened.
class ReadmeFile {
public:
    // A file that cannot be opened reads as one with no lines.
    explicit ReadmeFile(const char* fileName);

    // The next line, as TextModeFile::ReadLine gives it; in a UTF-8 readme
    // without the byte-order mark, and decoded. A line that is not valid
    // UTF-8 all the same (past the part judged) is drawn as its bytes.
    bool ReadLine(ReadmeLine& line);

private:
    TextModeFile m_file;
    bool m_utf8;
    bool m_first = true;
};
