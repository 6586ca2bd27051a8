#include <string>

#include <gtest/gtest.h>

#include "display_fixture.h"
#include "fractal.h"
#include "image_file.h"

namespace {

class FractalDrawTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        InitFractal();
        m_target = MakeSurface(FRACTAL_W, FRACTAL_H);
        ASSERT_NE(m_target, nullptr);
    }

    std::vector<WORD> Draw(float t)
    {
        DrawFractal(m_target, t);
        return ReadPixels(m_target, FRACTAL_W, FRACTAL_H);
    }

    IDirectDrawSurface7* m_target = nullptr;
};

WORD At(const std::vector<WORD>& pixels, int column, int row)
{
    return pixels[static_cast<size_t>(row) * FRACTAL_W + column];
}

// RGB565 widened to 8 bits a channel by bit replication.
RgbImage ToRgb(const std::vector<WORD>& pixels, int width, int height)
{
    RgbImage image;
    image.width = width;
    image.height = height;
    for (WORD p : pixels) {
        const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
        image.rgb.push_back(static_cast<std::uint8_t>((r << 3) | (r >> 2)));
        image.rgb.push_back(static_cast<std::uint8_t>((g << 2) | (g >> 4)));
        image.rgb.push_back(static_cast<std::uint8_t>((b << 3) | (b >> 2)));
    }
    return image;
}

TEST_F(FractalDrawTest, StartViewCornersAndRow38)
{
    const std::vector<WORD> pixels = Draw(0.0f);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(FRACTAL_W * FRACTAL_H));
    EXPECT_EQ(At(pixels, 0, 0), 0x1000);
    EXPECT_EQ(At(pixels, FRACTAL_W - 1, 0), 0x1000);
    EXPECT_EQ(At(pixels, 0, FRACTAL_H - 1), 0x1000);
    EXPECT_EQ(At(pixels, FRACTAL_W - 1, FRACTAL_H - 1), 0x1000);

    // Counts 20, 21, 23, 27, 26, 38 and never: 0x1000 per count mod 16.
    const WORD row38[] = {0x4000, 0x5000, 0x7000, 0xB000, 0xA000, 0x6000, 0x0000};
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(At(pixels, 7 + i, 38), row38[i]) << "column " << 7 + i;
}

TEST_F(FractalDrawTest, MatchesGoldenImages)
{
    const struct {
        float t;
        const char* name;
    } frames[] = {{0.0f, "t000"}, {0.25f, "t025"}, {0.5f, "t050"}, {0.75f, "t075"}, {1.0f, "t100"}};
    for (const auto& frame : frames) {
        const RgbImage image = ToRgb(Draw(frame.t), FRACTAL_W, FRACTAL_H);
        const std::string golden = std::string(FIXTURE_DIR) + "/effects/mandelbrot-" + frame.name + ".png";
        EXPECT_EQ(CompareWithGolden(image, golden), "") << golden;
    }
}

TEST_F(FractalDrawTest, WritesOnlyTheTopLeftWindowOfALargerTarget)
{
    const int w = FRACTAL_W + 9, h = FRACTAL_H + 5;
    IDirectDrawSurface7* big = MakeSurface(w, h);
    g_gfx->ClearSurf(0xFFFF, big);
    DrawFractal(big, 0.0f);
    const std::vector<WORD> pixels = ReadPixels(big, w, h);
    const std::vector<WORD> window = Draw(0.0f);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const WORD expected = (x < FRACTAL_W && y < FRACTAL_H) ? At(window, x, y) : 0xFFFF;
            ASSERT_EQ(pixels[static_cast<size_t>(y) * w + x], expected) << x << "," << y;
        }
    }
}

TEST_F(FractalDrawTest, TargetThatCannotBeLockedIsLeftAlone)
{
    DrawFractal(nullptr, 0.5f);
    EXPECT_EQ(g_gfx->LockedMem, nullptr);
    // The library is still usable afterwards.
    EXPECT_EQ(At(Draw(0.0f), 0, 0), 0x1000);
}

}  // namespace
