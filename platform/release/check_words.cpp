/*
 * Turns numbers, bytes and line lists into the wording of a report. Counts go through Grouped, so
 * a large number reads the same in Plural, Times and the tail of Lines.
 */
#include "check_words.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gdi/codepage.h"
#include "release_names.h"

namespace {

// Numbers in a line of text are listed up to this many.
constexpr std::size_t MOST_LISTED = 8;

}  // namespace

std::string Grouped(std::uintmax_t n)
{
    std::string digits = std::to_string(n);
    // Works from the right, so an inserted comma never shifts a place still to come: 1234567
    // becomes 1234,567 at 4, then 1,234,567 at 1. The index is signed because a short number
    // starts at or below zero.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

std::string Minutes(double seconds)
{
    // Rounded to tenths before splitting, so 59.96 gives 600 tenths and "1:00.0", not "0:60.0".
    const long tenths = std::lround(std::max(0.0, seconds) * 10);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

std::string Hex(unsigned char byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

std::string CodePointName(char32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

std::string CharacterOf(unsigned char byte)
{
    char32_t codePoint = 0;
    if (!AnsiCodePoint(byte, &codePoint))
        return "no character in Windows-1252";
    return CodePointName(codePoint) + " in Windows-1252";
}

std::string Plural(std::size_t n, const char* one, const char* many)
{
    return Grouped(n) + " " + (n == 1 ? one : many);
}

std::string Times(std::size_t n)
{
    return n == 1 ? "once" : n == 2 ? "twice" : Grouped(n) + " times";
}

std::string Lines(const std::vector<int>& lines)
{
    std::vector<std::string> words;
    for (std::size_t i = 0; i < lines.size() && i < MOST_LISTED; ++i)
        words.push_back(std::to_string(lines[i]));
    // Ten lines give eight numbers and "2 more".
    if (lines.size() > MOST_LISTED)
        words.push_back(Grouped(lines.size() - MOST_LISTED) + " more");
    return (lines.size() == 1 ? "line " : "lines ") + InWords(words);
}

std::vector<int> Once(std::vector<int> lines)
{
    // Only neighbouring repeats are dropped, so the lines must come in order.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}
