// The release's background picture: the right size, colours the 16-bit
// display holds exactly, a real picture, and a quiet dark field where the
// amber text is laid over it.
#include "image_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

struct Box {
    int left, top, right, bottom;  // right and bottom exclusive
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

const Box TEXT_AREA{32, 100, 607, 435};
const Box MANDELBROT{15, 10, 117, 86};

const RgbImage& Artwork()
{
    static const RgbImage image = ReadPng(std::string(DATA_DIR) + "/artwork.png");
    return image;
}

// Relative luminance as the WCAG contrast ratio defines it.
double Luminance(const std::uint8_t* rgb)
{
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        double v = rgb[i] / 255.0;
        sum += weights[i] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double Contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

const std::uint8_t AMBER[3] = {0xFA, 0xBA, 0x0E};

TEST(Artwork, Is640By480)
{
    ASSERT_FALSE(Artwork().Empty());
    EXPECT_EQ(Artwork().width, 640);
    EXPECT_EQ(Artwork().height, 480);
}

// Dithered on purpose: a pixel whose channels are not exact 5-6-5 values
// would be rounded by the display, and smooth skies would band.
TEST(Artwork, EveryPixelIsExactlyAnRgb565Colour)
{
    const RgbImage& image = Artwork();
    ASSERT_FALSE(image.Empty());
    int off = 0;
    for (std::size_t i = 0; i < image.rgb.size(); i += 3) {
        int r = image.rgb[i] >> 3, g = image.rgb[i + 1] >> 2, b = image.rgb[i + 2] >> 3;
        if (image.rgb[i] != ((r << 3) | (r >> 2)) || image.rgb[i + 1] != ((g << 2) | (g >> 4)) ||
            image.rgb[i + 2] != ((b << 3) | (b >> 2)))
            ++off;
    }
    EXPECT_EQ(off, 0);
}

// WCAG's enhanced contrast, 7:1, holds for amber over nearly every pixel of
// the text area, and the area is dark on average.
TEST(Artwork, AmberTextReadsEverywhereInTheTextArea)
{
    const RgbImage& image = Artwork();
    ASSERT_FALSE(image.Empty());
    const double amber = Luminance(AMBER);
    std::vector<double> levels;
    for (int y = TEXT_AREA.top; y < TEXT_AREA.bottom; ++y)
        for (int x = TEXT_AREA.left; x < TEXT_AREA.right; ++x)
            levels.push_back(Luminance(image.At(x, y)));
    std::sort(levels.begin(), levels.end());
    double mean = 0;
    for (double l : levels)
        mean += l;
    mean /= levels.size();
    EXPECT_GE(Contrast(amber, levels[levels.size() * 999 / 1000]), 7.0);
    EXPECT_GE(Contrast(amber, levels.back()), 3.0);
    EXPECT_GE(Contrast(amber, mean), 9.0);
}

// Not a flat fill or a test pattern: many colours, a sky that changes from
// top to horizon, and a bright moon kept clear of the text and of the
// Mandelbrot window that would hide it.
TEST(Artwork, IsARealPicture)
{
    const RgbImage& image = Artwork();
    ASSERT_FALSE(image.Empty());
    std::set<int> colours;
    int bright = 0, hidden = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.At(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
            if (Luminance(p) > 0.4) {
                ++bright;
                if (TEXT_AREA.Holds(x, y) || MANDELBROT.Holds(x, y))
                    ++hidden;
            }
        }
    EXPECT_GE(colours.size(), 200u);
    EXPECT_GE(bright, 1000);  // the moon's disc
    EXPECT_EQ(hidden, 0);

    // Mean colour of a band of rows, away from the moon and the Mandelbrot window.
    const auto band = [&](int y0, int y1) {
        std::vector<double> mean(3, 0.0);
        for (int y = y0; y < y1; ++y)
            for (int x = 140; x < 480; ++x)
                for (int c = 0; c < 3; ++c)
                    mean[c] += image.At(x, y)[c] / ((y1 - y0) * 340.0);
        return mean;
    };
    const std::vector<double> zenith = band(0, 40), horizon = band(330, 360);
    EXPECT_GT(std::fabs(horizon[0] - zenith[0]) + std::fabs(horizon[1] - zenith[1]) + std::fabs(horizon[2] - zenith[2]),
              24.0)
        << "the sky should change colour towards the horizon";
}

}  // namespace
