/*
 * Writes small files byte for byte, reads them back through TextModeFile and compares the lines
 * with those expected. ReadAll does the reading for the tests here, so the behaviour at the end of
 * the file is checked in each of them, a missing file included.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text_mode_file.h"

namespace {

std::string Write(const std::string& name, const std::string& bytes)
{
    const std::string path = testing::TempDir() + "text_mode_file_" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

// Every line the file gives, then checks that reads after the end stay
// empty and false.
std::vector<std::string> ReadAll(const std::string& path)
{
    TextModeFile file(path.c_str());
    std::vector<std::string> lines;
    // Not empty at the start, so the check after the loop shows that the failing ReadLine cleared
    // it, even when the file gives no line at all.
    std::string line = "stale";
    while (file.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(line, "");
    line = "stale";
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_EQ(line, "");
    return lines;
}

struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(TextModeFile, ReadsLinesAsWindowsTextModeDoes)
{
    using namespace std::string_literals;
    // Only the CR directly before an LF goes with it: "one\r\r\n" keeps one CR. Ctrl-Z ends the
    // file wherever it stands, but the text before it on its line still counts as a line.
    const Case cases[] = {
        {"lf", "one\ntwo\n", {"one", "two"}},
        {"crlf", "one\r\ntwo\r\n", {"one", "two"}},
        {"lone_cr", "one\rtwo\n", {"one\rtwo"}},
        {"cr_at_end", "one\r", {"one\r"}},
        {"cr_cr_lf", "one\r\r\ntwo", {"one\r", "two"}},
        {"no_final_lf", "one\nlast", {"one", "last"}},
        {"empty_lines", "\n\nthree\n", {"", "", "three"}},
        {"ctrl_z_mid_line", "one\ntw\x1Ao\nthree\n", {"one", "tw"}},
        {"ctrl_z_first",
         "\x1A"
         "one\n",
         {}},
        {"nul_kept", "a\0b\nc\n"s, {"a\0b"s, "c"}},
        {"tab_kept", "a\tb\n", {"a\tb"}},
        {"high_bytes", "caf\xE9\x80\x81\n", {"caf\xE9\x80\x81"}},
        {"empty_file", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(Write(c.name, c.bytes)), c.lines) << c.name;
}

TEST(TextModeFile, MissingFileHasNoLines)
{
    EXPECT_TRUE(ReadAll(testing::TempDir() + "no/such/file.txt").empty());
}

TEST(TextModeFile, KeepsTheStartOfAHugeLineAndFindsTheNext)
{
    // The extra 17 makes the length no multiple of MAX_KEPT, so the line does not end on a
    // boundary of that size.
    const std::string huge(TextModeFile::MAX_KEPT * 3 + 17, 'x');
    const std::vector<std::string> lines = ReadAll(Write("huge", "a\n" + huge + "\r\nnext\n"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], huge.substr(0, TextModeFile::MAX_KEPT));
    EXPECT_EQ(lines[2], "next");
}

}  // namespace
