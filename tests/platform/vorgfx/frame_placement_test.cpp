/*
 * Checks where PlaceFrame puts a 640 x 480 frame in outputs of many sizes, comparing each field by
 * itself so that a failure names the output.
 */
#include <gtest/gtest.h>

#include "vorgfx/frame_placement.h"

namespace {

TEST(ViewScaling, TheFrameTakesTheLargestWholeMultipleCentredElseItsAspectSmoothed)
{
    struct Case {
        int outputWidth, outputHeight;
        FramePlacement want;
    };
    // Odd margins round down: 1279 - 640 leaves 639, so x is 319. Below 640 x 480 the frame
    // shrinks and is smoothed: a height of 400 gives 400 * 640 / 480 = 533 wide. An output without
    // width gets an empty placement.
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480, false}},         {1280, 960, {0, 0, 1280, 960, false}},
        {1024, 768, {192, 144, 640, 480, false}},    {1920, 1080, {320, 60, 1280, 960, false}},
        {3840, 2160, {640, 120, 2560, 1920, false}}, {1279, 959, {319, 239, 640, 480, false}},
        {800, 400, {133, 0, 533, 400, true}},  // too low: the height decides
        {320, 480, {0, 120, 320, 240, true}},  // too narrow: the width decides
        {639, 480, {0, 0, 639, 479, true}},          {0, 480, {0, 0, 0, 0, false}},
    };
    for (const Case& c : cases) {
        const FramePlacement got = PlaceFrame(640, 480, c.outputWidth, c.outputHeight);
        EXPECT_EQ(got.x, c.want.x) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(got.y, c.want.y) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(got.width, c.want.width) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(got.height, c.want.height) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(got.smooth, c.want.smooth) << c.outputWidth << "x" << c.outputHeight;
    }
}

}  // namespace
