#include <gtest/gtest.h>

#include "windowed/window_scale.h"

namespace {

TEST(ViewScaling, TheWindowGrowsByTheLargestWholeFactorThatFitsHalfTheScreen)
{
    struct Case {
        int screenWidth, screenHeight, scale;
    };
    const Case cases[] = {
        {640, 480, 1},      {1024, 768, 1},  {1920, 1080, 1},  // 1280 x 960 is over half of 1080p
        {2560, 1440, 1},    {2560, 1920, 2}, {3840, 2160, 2},
        {5120, 2880, 3},    {7680, 4320, 4}, {2559, 1920, 1},  // one pixel short of 2
        {100000, 90000, 8}, {320, 200, 1},   {0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoWindowScale(640, 480, c.screenWidth, c.screenHeight), c.scale)
            << c.screenWidth << "x" << c.screenHeight;
}

// The display's pixels that a whole scale leaves over are split around the
// program's screen, the odd one on the right and at the bottom.
TEST(ViewScaling, TheProgramsScreenIsCentredOnTheDisplayAtTheViewsScaleOrTheAutoOne)
{
    struct Case {
        int scale;  // as asked for, 0 for auto
        int displayWidth, displayHeight;
        ScaledScreen screen;
    };
    const Case cases[] = {
        {0, 3840, 2160, {2, 0, 0}}, {0, 1920, 1080, {1, 0, 0}}, {0, 7683, 4325, {4, 1, 0}},  // 3 and 1 left over
        {4, 1366, 770, {4, 1, 1}},                                                           // 2 and 2 left over
        {3, 1366, 768, {3, 0, 0}},                                                           // 1 and 0 left over
        {2, 640, 480, {2, 0, 0}},  // asked for, though the window will not fit
    };
    for (const Case& c : cases) {
        ViewOptions view;
        view.scale = c.scale;
        const ScaledScreen screen = ScreenOnDisplay(view, 640, 480, c.displayWidth, c.displayHeight);
        EXPECT_EQ(screen.scale, c.screen.scale) << c.displayWidth << "x" << c.displayHeight;
        EXPECT_EQ(screen.offsetX, c.screen.offsetX) << c.displayWidth << "x" << c.displayHeight;
        EXPECT_EQ(screen.offsetY, c.screen.offsetY) << c.displayWidth << "x" << c.displayHeight;
    }
}

// A window moved partly off the program's screen, left of or above it, has
// a negative position, which must round down as the positive ones do.
TEST(ViewScaling, ADisplayPointIsTheProgramsPixelThatCoversIt)
{
    struct Case {
        int x, y;                // on the display
        int programX, programY;  // the pixel of the program's screen
    };
    const ScaledScreen screen{3, 1, 2};
    const Case cases[] = {
        {1, 2, 0, 0},     {3, 4, 0, 0},     {4, 5, 1, 1},     {0, 1, -1, -1},
        {-2, -1, -1, -1}, {-5, -4, -2, -2}, {-6, -7, -3, -3}, {1921, 1442, 640, 480},
    };
    for (const Case& c : cases) {
        int x = c.x;
        int y = c.y;
        DisplayToProgram(screen, &x, &y);
        EXPECT_EQ(x, c.programX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.programY) << c.x << "," << c.y;
    }
}

}  // namespace
