// One captured frame as a PNG file. Private to recording/.
#pragma once

#include <cstdint>
#include <string>

// Writes width x height 8-bit RGB, row by row, to path as an 8-bit RGB PNG
// with nothing in it that changes from run to run. false, with the reason,
// when the file cannot be written; a file begun is then left for the caller
// to remove.
bool WritePngFrame(const std::string& path, const std::uint8_t* rgb, int width, int height, std::string* error);
