// The escape counts of the fractal: the float arithmetic they are defined by,
// and every kernel this processor runs giving the plain loop's counts, pixel
// for pixel, over the whole zoom and at its edges.
#include <cmath>
#include <complex>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "fractal.h"
#include "fractal_escape.h"
#include "fractal_view.h"
#include "timebase.h"
#include "zoom_values.h"

namespace {

TEST(ComplexTest, SquareRoundsOnceFromDouble)
{
    // re^2 - im^2 = 2^-11 + 2^-24 exactly; squaring in float would drop the
    // 2^-24 before the subtraction.
    const float re = 1.0f + std::ldexp(1.0f, -12);
    const Complex z = Complex(re, 1.0f).Square();
    EXPECT_EQ(z.re, std::ldexp(1.0f, -11) + std::ldexp(1.0f, -24));
    EXPECT_EQ(z.im, 2.0f + std::ldexp(1.0f, -11));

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

TEST(EscapeCountTest, BoundaryAndIterationLimit)
{
    struct Case {
        float re;
        float im;
        int count;
    };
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

// All the window's counts for t, row by row, by one kernel.
std::vector<int> Counts(EscapeCountsKernel kernel, float t)
{
    std::vector<int> counts(FRACTAL_W * FRACTAL_H);
    WalkRows(InterpolateView(t), [&](int row, const float* xs, float y) {
        const std::vector<float> ys(FRACTAL_W, y);
        kernel(xs, ys.data(), FRACTAL_W, counts.data() + row * FRACTAL_W);
    });
    return counts;
}

TEST(FractalEscapeKernels, Row38AtStartLiesJustAboveTheAxis)
{
    InitFractal();
    const FractalView view = InterpolateView(0.0f);
    float y = view.ymax;
    for (int row = 0; row < 38; row++)
        y = static_cast<float>(static_cast<double>(y) - PixelStepY(view));
    EXPECT_EQ(y, 0.0000008046627f);

    const int expected[] = {20, 21, 23, 27, 26, 38, FRACTAL_MAX_ITER};
    for (const EscapeKernel& kernel : EscapeKernels()) {
        int counts[FRACTAL_W] = {};
        WalkRows(view, [&](int row, const float* xs, float rowY) {
            if (row == 38) {
                const std::vector<float> ys(FRACTAL_W, rowY);
                kernel.run(xs, ys.data(), FRACTAL_W, counts);
            }
        });
        for (int i = 0; i < 7; i++)
            EXPECT_EQ(counts[7 + i], expected[i]) << kernel.name << ", column " << 7 + i;
    }
}

TEST(FractalEscapeKernels, EveryKernelEqualsThePlainLoopOverTheZoom)
{
    InitFractal();
    int mismatches = 0;
    for (float t : ZoomValuesToCheck()) {
        const std::vector<int> plain = Counts(EscapeCountsScalar, t);
        for (const EscapeKernel& kernel : EscapeKernels()) {
            if (kernel.run != EscapeCountsScalar && Counts(kernel.run, t) != plain && mismatches++ < 5)
                ADD_FAILURE() << kernel.name << " differs at t = " << t;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Any number of points, not just whole vectors of lanes, each with its own y.
TEST(FractalEscapeKernels, PartialGroupsAreCountedAndNothingBeyond)
{
    const float xs[13] = {-2.0f, -1.5f, -1.0f, -0.75f, -0.5f, 0.0f, 0.25f, 0.26f, 0.3f, 0.5f, 1.0f, -1.4845f, 0.1f};
    const float ys[13] = {0.125f, 0.0f, 0.3f, 0.1f, 0.5f, 1.0f, 0.0f, 0.0f, -0.5f, 0.5f, 0.0f, -0.0002f, 0.6f};
    for (const EscapeKernel& kernel : EscapeKernels()) {
        for (int n = 0; n <= 13; ++n) {
            std::vector<int> expected(14, -1), counts(14, -1);
            EscapeCountsScalar(xs, ys, n, expected.data());
            kernel.run(xs, ys, n, counts.data());
            EXPECT_EQ(counts, expected) << kernel.name << ", n = " << n;
        }
    }
}

// Against the multipliers worked out with complex arithmetic over a grid of
// the plane: the cardioid's fixed point 1 - sqrt(1 - 4c) and the bulb's
// 2-cycle 4(c + 1). Points within a hair of 0.95 either way are left out.
TEST(SurelyInsideSet, AgreesWithTheMultipliersOverThePlane)
{
    int inside = 0;
    for (int i = 0; i <= 400; ++i) {
        for (int j = 0; j <= 300; ++j) {
            const float x = -2.5f + 3.5f * static_cast<float>(i) / 400.0f;
            const float y = -1.5f + 3.0f * static_cast<float>(j) / 300.0f;
            const std::complex<double> c(x, y);
            const double cardioid = std::abs(1.0 - std::sqrt(1.0 - 4.0 * c));
            const double bulb = std::abs(4.0 * (c + 1.0));
            const double multiplier = std::min(cardioid, bulb);
            if (std::abs(multiplier - 0.95) < 1e-9)
                continue;
            EXPECT_EQ(SurelyInsideSet(x, y), multiplier < 0.95) << x << " " << y;
            inside += multiplier < 0.95;
        }
    }
    EXPECT_GT(inside, 1000);
}

// Every view the program can show comes from one entry of the sine table:
// every point of them said to be surely inside is counted to the limit.
TEST(SurelyInsideSet, NoPointOfAnyViewTheProgramShowsEscapes)
{
    InitFractal();
    BuildSinTable();
    ASSERT_NE(g_sinTable, nullptr);
    std::set<float> ts;
    for (int i = 0; i < SIN_TABLE_SIZE; ++i)
        ts.insert(static_cast<float>((static_cast<double>(g_sinTable[i]) + 1.0) * 0.5));
    FreeSinTable();
    long long checked = 0;
    int escaped = 0;
    std::vector<float> xs, ys;
    for (float t : ts) {
        xs.clear();
        ys.clear();
        WalkRows(InterpolateView(t), [&](int, const float* row, float y) {
            for (int column = 0; column < FRACTAL_W; ++column) {
                if (SurelyInsideSet(row[column], y)) {
                    xs.push_back(row[column]);
                    ys.push_back(y);
                }
            }
        });
        std::vector<int> counts(xs.size());
        BestEscapeKernel()(xs.data(), ys.data(), static_cast<int>(xs.size()), counts.data());
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (counts[i] != FRACTAL_MAX_ITER && escaped++ < 5)
                ADD_FAILURE() << "escapes at t = " << t << ": " << xs[i] << " " << ys[i] << " after " << counts[i];
        }
        checked += static_cast<long long>(counts.size());
    }
    EXPECT_EQ(escaped, 0);
    EXPECT_GT(ts.size(), 3000u);
    EXPECT_GT(checked, 1000000);
}

}  // namespace
