/*
 * Checks AutoWindowScale for a 640 x 480 view against a table of screens.
 */
#include <gtest/gtest.h>

#include "sdl/window_scale.h"

namespace {

TEST(ViewScaling, TheWindowGrowsByTheLargestWholeFactorThatFitsHalfTheScreen)
{
    struct Case {
        int screenWidth, screenHeight, scale;
    };
    // Half of 5120 x 2880 holds four widths but three heights, so 3. The last row shows the
    // ceiling of 8 and the floor of 1.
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

}  // namespace
