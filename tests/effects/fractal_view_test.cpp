/*
 * Checks the geometry of the zoom: the corner order of FractalView, the exact end views that
 * InitFractal sets, and the interpolated views and pixel steps between them. InitFractal must run
 * before g_viewStart, g_viewEnd or InterpolateView is used.
 */
#include <gtest/gtest.h>

#include "fractal.h"
#include "fractal_view.h"

namespace {

TEST(FractalViewTest, SetTakesLowerLeftCornerFirst)
{
    FractalView view;
    view.Set(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(view.xmin, 1.0f);
    EXPECT_EQ(view.ymin, 2.0f);
    EXPECT_EQ(view.xmax, 3.0f);
    EXPECT_EQ(view.ymax, 4.0f);
}

TEST(FractalViewTest, EndViewsAreExactFloats)
{
    InitFractal();
    EXPECT_EQ(g_viewStart.xmin, -2.25f);
    EXPECT_EQ(g_viewStart.xmax, 1.5f);
    EXPECT_EQ(g_viewStart.ymin, -1.5f);
    EXPECT_EQ(g_viewStart.ymax, 1.5f);
    // The comparison is made in double, where the float's value is exact, so a difference of one
    // float step fails.
    EXPECT_EQ(static_cast<double>(g_viewEnd.xmin), -1.484515666961669921875);
    EXPECT_EQ(static_cast<double>(g_viewEnd.xmax), -1.48446691036224365234375);
    EXPECT_EQ(static_cast<double>(g_viewEnd.ymin), -0.00021843425929546356201171875);
    EXPECT_EQ(static_cast<double>(g_viewEnd.ymax), -0.000181853771209716796875);
}

TEST(FractalViewTest, ViewsAndStepsAtTheEndsOfTheZoom)
{
    InitFractal();
    const FractalView start = InterpolateView(0.0f);
    EXPECT_EQ(start.xmin, g_viewStart.xmin);
    EXPECT_EQ(start.xmax, g_viewStart.xmax);
    EXPECT_EQ(start.ymin, g_viewStart.ymin);
    EXPECT_EQ(start.ymax, g_viewStart.ymax);
    // A width of 3.75 over 102 steps, and below it a height of 3 over 76.
    EXPECT_EQ(PixelStepX(start), 0.036764707f);
    EXPECT_EQ(PixelStepY(start), 0.039473683f);

    const FractalView end = InterpolateView(1.0f);
    EXPECT_EQ(end.xmin, g_viewEnd.xmin);
    EXPECT_EQ(end.xmax, g_viewEnd.xmax);
    EXPECT_EQ(end.ymin, g_viewEnd.ymin);
    EXPECT_EQ(end.ymax, g_viewEnd.ymax);
    EXPECT_EQ(PixelStepX(end), 0.0000004780059f);
    EXPECT_EQ(PixelStepY(end), 0.0000004813222f);

    // Not clamped: t = 2 carries on along the same line.
    const FractalView beyond = InterpolateView(2.0f);
    // Twice the end minus the start, about -0.719, worked in double and rounded once.
    EXPECT_EQ(beyond.xmin, static_cast<float>(2.0 * g_viewEnd.xmin - g_viewStart.xmin));
}

}  // namespace
