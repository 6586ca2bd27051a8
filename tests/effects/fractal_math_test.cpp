/*
 * Checks the fractal's arithmetic from the bottom up: complex steps, escape counts, colour
 * packing, then the views and row positions of the zoom. Most expectations are exact, because a
 * change in where a float is rounded can move a pixel to another count. The FractalInitTest cases
 * run on the display fixture and call InitFractal first, since it fills the palette and the two
 * end views that they read.
 */
#include <cmath>

#include <vector>

#include <gtest/gtest.h>

#include "display_fixture.h"
#include "fractal.h"
#include "escape_counts.h"
#include "fractal_walk.h"

namespace {

TEST(ComplexTest, SquareRoundsOnceFromDouble)
{
    // re^2 - im^2 = 2^-11 + 2^-24 exactly; squaring in float would drop the
    // 2^-24 before the subtraction.
    const float re = 1.0f + std::ldexp(1.0f, -12);
    const Complex z = Complex(re, 1.0f).Square();
    EXPECT_EQ(z.re, std::ldexp(1.0f, -11) + std::ldexp(1.0f, -24));
    // The imaginary part is twice the product: 2 * (1 + 2^-12) * 1 = 2 + 2^-11.
    EXPECT_EQ(z.im, 2.0f + std::ldexp(1.0f, -11));

    // By hand: 2.25 - 0.25 = 2 and 2 * -1.5 * 0.5 = -1.5, all exact in float.
    const Complex w = Complex(-1.5f, 0.5f).Square();
    EXPECT_EQ(w.re, 2.0f);
    EXPECT_EQ(w.im, -1.5f);
}

TEST(ComplexTest, AddIsComponentWise)
{
    const Complex sum = Complex(1.5f, -2.0f).Add(Complex(0.25f, 0.5f));
    EXPECT_EQ(sum.re, 1.75f);
    EXPECT_EQ(sum.im, -1.5f);
}

TEST(FractalViewTest, SetTakesLowerLeftCornerFirst)
{
    FractalView view;
    // Four different values, so swapping any two arguments would show.
    view.Set(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(view.xmin, 1.0f);
    EXPECT_EQ(view.ymin, 2.0f);
    EXPECT_EQ(view.xmax, 3.0f);
    EXPECT_EQ(view.ymax, 4.0f);
}

TEST(EscapeCountTest, BoundaryAndIterationLimit)
{
    struct Case {
        float re;
        float im;
        int count;
    };
    // The starting point itself is tested as count 1. Just inside 2 it passes that test, and the
    // next value, close to 6, escapes at count 2. The point -1 alternates between -1 and 0, so it
    // runs to the limit.
    const Case cases[] = {
        {2.0f, 0.0f, 1},  // |z|^2 exactly 4 has escaped
        {0.0f, -2.0f, 1},
        {std::nextafter(2.0f, 0.0f), 0.0f, 2},  // just inside: one more step
        {-0.75f, 0x1.088704p-5f, 99},           // escapes at the last counted step
        {-0.75f, 0x1.0821dep-5f, 100},          // escapes at step 100: not counted
        {0.0f, 0.0f, FRACTAL_MAX_ITER},
        {-1.0f, 0.0f, FRACTAL_MAX_ITER},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeCount(Complex(c.re, c.im)), c.count) << c.re << " " << c.im;
}

TEST(PackColorTest, MasksComponentsToTheFieldWidths)
{
    struct Case {
        BYTE r, g, b, bpp;
        DWORD packed;
    };
    // The depth chooses the fields: 16 packs 5-6-5 bits, 15 packs 5-5-5, and the 8, 24 and 32
    // cases keep whole bytes. At 15, the bytes 0x12, 0x34, 0x56 mask to 18, 20 and 22, giving
    // 0x4800 + 0x0280 + 0x0016 = 0x4A96.
    const Case cases[] = {
        {1, 0, 0, 16, 0x0800},           {31, 63, 31, 16, 0xFFFF},
        {32, 64, 32, 16, 0x0000},        {255, 255, 255, 16, 0xFFFF},
        {0x12, 0x34, 0x56, 16, 0x9696},  {1, 0, 0, 15, 0x0400},
        {31, 31, 31, 15, 0x7FFF},        {32, 32, 32, 15, 0x0000},
        {0x12, 0x34, 0x56, 15, 0x4A96},  {0x12, 0x34, 0x56, 32, 0x123456},
        {255, 255, 255, 32, 0xFFFFFF},   {0x12, 0x34, 0x56, 24, 0x123456},
        {0x12, 0x34, 0x56, 8, 0x123456},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackColorForBpp(c.r, c.g, c.b, c.bpp), c.packed)
            << int(c.r) << "," << int(c.g) << "," << int(c.b) << " at " << int(c.bpp);
}

using FractalInitTest = DisplayTest;

TEST_F(FractalInitTest, PaletteIsRedMaskedToTheDisplay)
{
    InitFractal();
    // 0x0800 + 0x0040 + 0x0003: this sum holds only with the 5-6-5 layout.
    EXPECT_EQ(PackColor(1, 2, 3), 0x0843u);
    for (int i = 0; i < 256; i++)
        EXPECT_EQ(g_palette[i], 2048u * (i % 32)) << i;
    // The colours DrawFractal uses, entry 2k: 0x1000 per step, black at 16.
    EXPECT_EQ(g_palette[2], 0x1000u);
    EXPECT_EQ(g_palette[30], 0xF000u);
    EXPECT_EQ(g_palette[32], 0u);
}

TEST_F(FractalInitTest, EndViewsAreExactFloats)
{
    InitFractal();
    EXPECT_EQ(g_viewStart.xmin, -2.25f);
    EXPECT_EQ(g_viewStart.xmax, 1.5f);
    EXPECT_EQ(g_viewStart.ymin, -1.5f);
    EXPECT_EQ(g_viewStart.ymax, 1.5f);
    // Widening a float to double is exact, so the full decimal expansion pins the stored value to
    // the last bit.
    EXPECT_EQ(static_cast<double>(g_viewEnd.xmin), -1.484515666961669921875);
    EXPECT_EQ(static_cast<double>(g_viewEnd.xmax), -1.48446691036224365234375);
    EXPECT_EQ(static_cast<double>(g_viewEnd.ymin), -0.00021843425929546356201171875);
    EXPECT_EQ(static_cast<double>(g_viewEnd.ymax), -0.000181853771209716796875);
}

TEST_F(FractalInitTest, ViewsAndStepsAtTheEndsOfTheZoom)
{
    InitFractal();
    const FractalView start = InterpolateView(0.0f);
    EXPECT_EQ(start.xmin, g_viewStart.xmin);
    EXPECT_EQ(start.xmax, g_viewStart.xmax);
    EXPECT_EQ(start.ymin, g_viewStart.ymin);
    EXPECT_EQ(start.ymax, g_viewStart.ymax);
    // The steps are 3.75 / 102 and 3 / 76, rounded to float.
    EXPECT_EQ(PixelStepX(start), 0.036764707f);
    EXPECT_EQ(PixelStepY(start), 0.039473683f);

    const FractalView end = InterpolateView(1.0f);
    EXPECT_EQ(end.xmin, g_viewEnd.xmin);
    EXPECT_EQ(end.xmax, g_viewEnd.xmax);
    EXPECT_EQ(end.ymin, g_viewEnd.ymin);
    EXPECT_EQ(end.ymax, g_viewEnd.ymax);
    // Near -1.48 neighbouring floats are about 1.2e-7 apart, so a step here spans only some four
    // of them and rounding of each position matters.
    EXPECT_EQ(PixelStepX(end), 0.0000004780059f);
    EXPECT_EQ(PixelStepY(end), 0.0000004813222f);

    // Not clamped: t = 2 carries on along the same line.
    const FractalView beyond = InterpolateView(2.0f);
    // start + 2 * (end - start) equals 2 * end - start, about -0.719; the 2.0 keeps the sum in
    // double until one final rounding.
    EXPECT_EQ(beyond.xmin, static_cast<float>(2.0 * g_viewEnd.xmin - g_viewStart.xmin));
}

TEST_F(FractalInitTest, Row38AtStartLiesJustAboveTheAxis)
{
    InitFractal();
    const FractalView view = InterpolateView(0.0f);
    float y = view.ymax;
    // Rows go down from ymax, and y is rounded to float after each step. Exactly, 38 steps of 3 /
    // 76 would take 1.5 to 0; what remains is accumulated rounding.
    for (int row = 0; row < 38; row++)
        y = static_cast<float>(static_cast<double>(y) - PixelStepY(view));
    EXPECT_EQ(y, 0.0000008046627f);

    const int expected[] = {20, 21, 23, 27, 26, 38, FRACTAL_MAX_ITER};
    for (const EscapeKernel& kernel : EscapeKernels()) {
        int counts[FRACTAL_W] = {};
        WalkRows(view, [&](int row, const float* xs, float rowY) {
            if (row == 38) {
                // WalkRows gives one y for the row, while a kernel reads one for each point, so it
                // is repeated across the width.
                const std::vector<float> ys(FRACTAL_W, rowY);
                kernel.run(xs, ys.data(), FRACTAL_W, counts);
            }
        });
        for (int i = 0; i < 7; i++)
            EXPECT_EQ(counts[7 + i], expected[i]) << kernel.name << ", column " << 7 + i;
    }
}

}  // namespace
