// The program's RGB565 screen as a capture records it: 8-bit RGB, each field
// widened by bit replication as GetPixel16 reads it, and each pixel an
// N x N block at scale N. Private to recording/.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class FrameWidening {
public:
    // Builds the table of all 65,536 pixel values (256 KB).
    FrameWidening();

    // width x height RGB565 pixels, rows pitch bytes apart, into out:
    // width * scale x height * scale 8-bit RGB, row by row, without gaps.
    // scale is 1 or more; out holds RgbBytes(width, height, scale).
    void Widen(const std::uint8_t* pixels, std::ptrdiff_t pitch, int width, int height, int scale, std::uint8_t* out);

    static std::size_t RgbBytes(int width, int height, int scale);

private:
    void WidenRow(const std::uint16_t* row, int width, std::uint8_t* out) const;

    std::vector<std::array<std::uint8_t, 4>> m_table;  // R, G, B and a spare byte
    std::vector<std::uint8_t> m_row;                   // one widened row before scaling
};
