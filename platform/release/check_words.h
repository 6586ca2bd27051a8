// The words of the check's report: numbers grouped by thousands, counts
// with their nouns, times, bytes and characters, lists of lines. Plain
// values in, text out; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// 2649 as "2,649".
std::string Grouped(std::uintmax_t n);

// 83.2 s as "1:23.2".
std::string Minutes(double seconds);

// 0x1A as "0x1A".
std::string Hex(unsigned char byte);

// "U+20AC".
std::string CodePointName(char32_t c);

// "U+20AC in Windows-1252", or that it has none there.
std::string CharacterOf(unsigned char byte);

// "1 line", "2,649 lines".
std::string Plural(std::size_t n, const char* one, const char* many);

// "once", "twice", "3 times".
std::string Times(std::size_t n);

// "line 3", "lines 3, 5 and 9"; past eight lines, "and 12 more" at the end.
std::string Lines(const std::vector<int>& lines);

// Lines in order, each once.
std::vector<int> Once(std::vector<int> lines);
