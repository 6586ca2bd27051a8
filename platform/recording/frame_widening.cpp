/*
 * Expands RGB565 rows into gapless 8-bit RGB and enlarges each pixel to a square block. The
 * constructor fills a table indexed by the raw pixel value; Widen looks each row up through
 * WidenRow, stretches it sideways, then copies it downwards. Scaled rows pass through the shared
 * m_row, so one object serves one Widen call at a time.
 */
#include "frame_widening.h"

#include <cstring>

#include <rgb565.h>

FrameWidening::FrameWidening() : m_table(1 << 16)
{
    for (std::size_t pixel = 0; pixel < m_table.size(); ++pixel) {
        const auto p = static_cast<std::uint16_t>(pixel);
        m_table[pixel] = {static_cast<std::uint8_t>(Rgb565Red(p)), static_cast<std::uint8_t>(Rgb565Green(p)),
                          static_cast<std::uint8_t>(Rgb565Blue(p)), 0};
    }
}

std::size_t FrameWidening::RgbBytes(int width, int height, int scale)
{
    // The cast comes first so that the whole product is worked out in size_t, not int.
    return static_cast<std::size_t>(width) * scale * height * scale * 3;
}

// A table look-up and a four-byte store a pixel, the fourth byte overwritten
// by the next pixel: about a quarter of the time of shifting each field
// (recording_bench).
void FrameWidening::WidenRow(const std::uint16_t* row, int width, std::uint8_t* out) const
{
    for (int x = 0; x + 1 < width; ++x, out += 3)
        std::memcpy(out, m_table[row[x]].data(), 4);
    // Three bytes only, since a fourth would land past the row, and on the last row past the end
    // of out.
    std::memcpy(out, m_table[row[width - 1]].data(), 3);
}

void FrameWidening::Widen(const std::uint8_t* pixels, std::ptrdiff_t pitch, int width, int height, int scale,
                          std::uint8_t* out)
{
    if (width <= 0 || height <= 0 || scale < 1)
        return;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * scale * 3;
    m_row.resize(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y, pixels += pitch) {
        const auto* row = reinterpret_cast<const std::uint16_t*>(pixels);
        if (scale == 1) {
            WidenRow(row, width, out);
        } else {
            WidenRow(row, width, m_row.data());
            std::uint8_t* block = out;
            for (int x = 0; x < width; ++x)
                for (int i = 0; i < scale; ++i, block += 3)
                    std::memcpy(block, &m_row[static_cast<std::size_t>(x) * 3], 3);
        }
        // The first copy of the row is finished, so the others are plain copies: at width 2 and
        // scale 3 a row is 18 bytes, the copies go to offsets 18 and 36, and out moves on by 54.
        for (int i = 1; i < scale; ++i)
            std::memcpy(out + i * rowBytes, out, rowBytes);
        out += scale * rowBytes;
    }
}
