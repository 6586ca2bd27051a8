// Readme files for the page code to read, and what to look for in what the
// text code drew.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

// A non-black value the text code never draws, to see what it left alone.
const std::uint16_t MARKER = 0x1234;
const std::uint16_t AMBER = 0xFDC1;  // 0xFABA0E cut to 5-6-5

// Writes bytes to a new file in the temporary folder, named for the running
// test and this process; its path.
std::string WriteReadme(const std::string& bytes);

// The bounding box of the pixels that are not `background`; left >= right
// when there are none.
RECT InkBox(const std::vector<std::uint16_t>& pixels, int width, std::uint16_t background);
