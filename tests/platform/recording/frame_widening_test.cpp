// A captured frame from the program's RGB565 screen: every pixel value
// widened by bit replication, each pixel an N x N block, rows read at their
// pitch, and nothing written past the frame.
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "recording/frame_widening.h"

namespace {

// 5 bits to 8: the top bits repeated below them.
std::uint8_t Widen5(unsigned v)
{
    return static_cast<std::uint8_t>(v << 3 | v >> 2);
}

std::uint8_t Widen6(unsigned v)
{
    return static_cast<std::uint8_t>(v << 2 | v >> 4);
}

// width x height pixels, rows pitch bytes apart, the padding filled with
// 0xEE so that a read of it would show.
std::vector<std::uint8_t> Screen(const std::vector<std::uint16_t>& pixels, int width, int height, int pitch)
{
    std::vector<std::uint8_t> screen(static_cast<std::size_t>(pitch) * height, 0xEE);
    for (int y = 0; y < height; ++y)
        std::memcpy(&screen[static_cast<std::size_t>(y) * pitch], &pixels[static_cast<std::size_t>(y) * width],
                    static_cast<std::size_t>(width) * 2);
    return screen;
}

TEST(CaptureFrameWidening, EveryPixelValueIsWidenedByBitReplication)
{
    std::vector<std::uint16_t> pixels(1 << 16);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint16_t>(i);
    const std::vector<std::uint8_t> screen = Screen(pixels, 256, 256, 512);
    std::vector<std::uint8_t> rgb(FrameWidening::RgbBytes(256, 256, 1));
    ASSERT_EQ(rgb.size(), 65536u * 3);
    FrameWidening().Widen(screen.data(), 512, 256, 256, 1, rgb.data());
    int wrong = 0;
    for (unsigned p = 0; p < 65536; ++p)
        wrong +=
            rgb[p * 3] != Widen5(p >> 11) || rgb[p * 3 + 1] != Widen6(p >> 5 & 63) || rgb[p * 3 + 2] != Widen5(p & 31);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ((std::vector<std::uint8_t>(rgb.begin(), rgb.begin() + 3)), (std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_EQ((std::vector<std::uint8_t>(rgb.end() - 3, rgb.end())), (std::vector<std::uint8_t>{255, 255, 255}));
}

TEST(CaptureFrameWidening, EachPixelIsAScaleByScaleBlockAndNothingSpills)
{
    const int width = 5, height = 3, pitch = 14;  // two pixels of padding a row
    std::vector<std::uint16_t> pixels(width * height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint16_t>(0x1234 * (i + 1));
    const std::vector<std::uint8_t> screen = Screen(pixels, width, height, pitch);
    FrameWidening widening;
    for (int scale : {1, 2, 3, 8}) {
        const std::size_t bytes = FrameWidening::RgbBytes(width, height, scale);
        ASSERT_EQ(bytes, static_cast<std::size_t>(width * scale * height * scale * 3));
        std::vector<std::uint8_t> rgb(bytes + 16, 0x5A);
        widening.Widen(screen.data(), pitch, width, height, scale, rgb.data());
        int wrong = 0;
        for (int y = 0; y < height * scale; ++y)
            for (int x = 0; x < width * scale; ++x) {
                const unsigned p = pixels[static_cast<std::size_t>(y / scale) * width + x / scale];
                const std::uint8_t* got = &rgb[(static_cast<std::size_t>(y) * width * scale + x) * 3];
                wrong += got[0] != Widen5(p >> 11) || got[1] != Widen6(p >> 5 & 63) || got[2] != Widen5(p & 31);
            }
        EXPECT_EQ(wrong, 0) << "scale " << scale;
        EXPECT_EQ(std::vector<std::uint8_t>(rgb.begin() + bytes, rgb.end()), std::vector<std::uint8_t>(16, 0x5A))
            << "scale " << scale << ": written past the frame";
    }
}

}  // namespace
