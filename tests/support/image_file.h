// Pictures for tests: golden images and screenshots, as 8-bit RGB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3, row-major

    bool Empty() const { return width == 0 || height == 0; }
    const std::uint8_t* At(int x, int y) const { return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
};

// Reads any PNG as 8-bit RGB (alpha dropped). Empty image on failure.
RgbImage ReadPng(const std::string& path);

// Writes 8-bit RGB. Returns false on failure.
bool WritePng(const std::string& path, const RgbImage& image);

// Writes 8-bit RGBA, width * height * 4 bytes with straight alpha. Returns
// false on failure.
bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

// Reads a binary PPM (P6, maxval 255), as ImageMagick writes it.
RgbImage ReadPpm(const std::string& path);

// A golden comparison: equal size and pixels. On a mismatch writes
// <golden without .png>-actual.png beside the golden so a person can look,
// and returns a description of the first differing pixel. With the
// environment variable UPDATE_GOLDENS=1 it writes the golden instead.
std::string CompareWithGolden(const RgbImage& actual, const std::string& goldenPath);
