// Every escape kernel this processor runs gives the plain loop's counts,
// pixel for pixel, over the whole zoom and at its edges.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display_fixture.h"
#include "escape_counts.h"
#include "fractal.h"
#include "fractal_walk.h"

namespace {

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

TEST(EscapeKernels, TheBestIsTheLastAndTheListStartsPlain)
{
    ASSERT_FALSE(EscapeKernels().empty());
    EXPECT_EQ(std::string(EscapeKernels().front().name), "scalar");
    EXPECT_EQ(BestEscapeKernel(), EscapeKernels().back().run);
}

// The views come from InitFractal, which needs the display for its palette.
using EscapeKernelsOverTheZoom = DisplayTest;

TEST_F(EscapeKernelsOverTheZoom, EveryKernelEqualsThePlainLoop)
{
    InitFractal();
    std::vector<float> ts = {0.0f, -0.0f, 1.0f, 0.5f, 1e-30f, 1e-7f, 0.99999994f, 1.0000001f, -0.25f, 2.0f};
    std::mt19937 rng(20261215);
    std::uniform_real_distribution<float> anywhere(0.0f, 1.0f);
    while (ts.size() < 1010)
        ts.push_back(anywhere(rng));
    int mismatches = 0;
    for (float t : ts) {
        const std::vector<int> plain = Counts(EscapeCountsScalar, t);
        for (const EscapeKernel& kernel : EscapeKernels()) {
            if (kernel.run != EscapeCountsScalar && Counts(kernel.run, t) != plain && mismatches++ < 5)
                ADD_FAILURE() << kernel.name << " differs at t = " << t;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Any number of points, not just whole vectors of lanes, each with its own y.
TEST(EscapeKernels, PartialGroupsAreCountedAndNothingBeyond)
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

}  // namespace
