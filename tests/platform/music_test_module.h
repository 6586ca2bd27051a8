// A tiny Impulse Tracker module built byte by byte, so the music tests need no
// binary fixture and can cut or pad a known-good file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One order, one 32-row pattern, one looping 8-bit square-wave sample
// (440 Hz at C-5). Channel 1 plays four notes in rows 0 to 15 and cuts the
// sound at row 16, so a pass sounds in its first half and is silent in its
// second. Speed 3 at tempo 120 makes a pass exactly TEST_MODULE_SECONDS long.
std::vector<std::uint8_t> BuildTestModule();

constexpr double TEST_MODULE_SECONDS = 2.0;

// Where the pattern starts in the file: header, two orders, one sample
// offset, one pattern offset, one sample header.
constexpr std::size_t TEST_MODULE_PATTERN_AT = 0xC0 + 2 + 4 + 4 + 0x50;

// A ProTracker module ("M.K.", four channels) titled "mod test": one order,
// one 64-row pattern whose first row starts a looping square-wave sample.
// Speed 6 at tempo 125 makes a pass TEST_MOD_SECONDS long.
std::vector<std::uint8_t> BuildTestModModule();

constexpr double TEST_MOD_SECONDS = 64 * 6 * 2.5 / 125;

// Writes bytes to path; false when the file cannot be written.
bool WriteBytes(const char* path, const std::vector<std::uint8_t>& bytes);
