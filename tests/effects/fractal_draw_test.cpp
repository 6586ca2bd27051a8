/*
 * Checks the fractal as pixels: the packed palette first, then whole frames that DrawFractal
 * writes to a surface and the test reads back. FractalDrawTest brings up the display, runs
 * InitFractal and makes a window-sized target; Draw then renders one zoom position and returns its
 * pixels. Frames are judged by fixed colours, by stored images, or by comparing one drawing with
 * another.
 */
#include <string>

#include <gtest/gtest.h>

#include "fractal.h"
#include "headless_display_test.h"
#include "image_file.h"

namespace {

TEST(FractalPaletteTest, PackColorMasksComponentsToThe16BitFields)
{
    struct Case {
        BYTE r, g, b;
        DWORD packed;
    };
    // Excess bits are dropped, not clamped: 32 in a five-bit field becomes 0. For 0x12, 0x34, 0x56
    // the fields are 18, 52 and 22, giving 0x9000 + 0x0680 + 0x0016 = 0x9696.
    const Case cases[] = {
        {1, 0, 0, 0x0800},    {0, 1, 0, 0x0020},       {0, 0, 1, 0x0001},          {31, 63, 31, 0xFFFF},
        {32, 64, 32, 0x0000}, {255, 255, 255, 0xFFFF}, {0x12, 0x34, 0x56, 0x9696}, {33, 65, 33, 0x0821},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackColor(c.r, c.g, c.b), c.packed) << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST(FractalPaletteTest, RedRepeatsEvery32Entries)
{
    InitFractal();
    for (int i = 0; i < 256; i++)
        EXPECT_EQ(g_palette[i], 2048u * (i % 32)) << i;
    // The colours DrawFractal uses, entry 2k: 0x1000 per step, black at 16.
    EXPECT_EQ(g_palette[2], 0x1000u);
    EXPECT_EQ(g_palette[30], 0xF000u);
    EXPECT_EQ(g_palette[32], 0u);
}

class FractalDrawTest : public HeadlessDisplayTest {
protected:
    void SetUp() override
    {
        // The base must run first, since MakeSurface needs the display it sets up.
        HeadlessDisplayTest::SetUp();
        InitFractal();
        m_target = MakeSurface(FRACTAL_W, FRACTAL_H);
        ASSERT_NE(m_target, nullptr);
    }

    std::vector<WORD> Draw(float t)
    {
        // Repeated calls overwrite the same surface, but each returns its own vector, so earlier
        // results stay valid.
        DrawFractal(m_target, t);
        return ReadPixels(m_target, FRACTAL_W, FRACTAL_H);
    }

    IDirectDrawSurface7* m_target = nullptr;
};

WORD At(const std::vector<WORD>& pixels, int column, int row)
{
    // The stride is FRACTAL_W, so this fits only window-sized images; a wider surface needs its
    // own index.
    return pixels[static_cast<size_t>(row) * FRACTAL_W + column];
}

// RGB565 widened to 8 bits a channel by bit replication.
RgbImage ToRgb(const std::vector<WORD>& pixels, int width, int height)
{
    RgbImage image;
    image.width = width;
    image.height = height;
    for (WORD p : pixels) {
        // Replication lets a full channel reach 255: red 31 becomes 248 | 7, while red 2 becomes
        // 16.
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
    // The corners of the start view lie more than 2 from the origin, so they escape at count 1 and
    // take the colour 0x1000.
    EXPECT_EQ(At(pixels, 0, 0), 0x1000);
    EXPECT_EQ(At(pixels, FRACTAL_W - 1, 0), 0x1000);
    EXPECT_EQ(At(pixels, 0, FRACTAL_H - 1), 0x1000);
    EXPECT_EQ(At(pixels, FRACTAL_W - 1, FRACTAL_H - 1), 0x1000);

    // Counts 20, 21, 23, 27, 26, 38 and never: 0x1000 per count mod 16.
    const WORD row38[] = {0x4000, 0x5000, 0x7000, 0xB000, 0xA000, 0x6000, 0x0000};
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(At(pixels, 7 + i, 38), row38[i]) << "column " << 7 + i;
}

// The deepest, t = 1, is judged in a captured frame (tests/program), where
// it also shows the zoom's place and the program's clock reaching it.
TEST_F(FractalDrawTest, MatchesGoldenImages)
{
    const struct {
        float t;
        const char* name;
    } frames[] = {{0.0f, "t000"}, {0.25f, "t025"}, {0.5f, "t050"}, {0.75f, "t075"}};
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
    // Palette colours here have only red bits, so a white background cannot be mistaken for a
    // drawn pixel.
    g_gfx->ClearSurf(0xFFFF, big);
    DrawFractal(big, 0.0f);
    const std::vector<WORD> pixels = ReadPixels(big, w, h);
    const std::vector<WORD> window = Draw(0.0f);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            // Inside the window the larger surface must match the plain drawing, which also shows
            // that rows follow the surface's own pitch.
            const WORD expected = (x < FRACTAL_W && y < FRACTAL_H) ? At(window, x, y) : 0xFFFF;
            ASSERT_EQ(pixels[static_cast<size_t>(y) * w + x], expected) << x << "," << y;
        }
    }
}

TEST_F(FractalDrawTest, TargetThatCannotBeLockedIsLeftAlone)
{
    DrawFractal(nullptr, 0.5f);
    // A null LockedMem shows that the failed draw left no lock behind.
    EXPECT_EQ(g_gfx->LockedMem, nullptr);
    // The library is still usable afterwards.
    EXPECT_EQ(At(Draw(0.0f), 0, 0), 0x1000);
}

}  // namespace
