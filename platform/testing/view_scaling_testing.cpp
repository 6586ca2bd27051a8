/*
 * Forwards sizes to the window scaling functions and copies the placement they return into the
 * struct that tests see, field by field.
 */
#include "testing/view_scaling.h"
#include "win32/scaling.h"

int AutoWindowScaleForTesting(int width, int height, int screenWidth, int screenHeight)
{
    return AutoWindowScale(width, height, screenWidth, screenHeight);
}

FrameRectForTesting PlaceFrameForTesting(int frameWidth, int frameHeight, int outputWidth, int outputHeight)
{
    const FramePlacement p = PlaceFrame(frameWidth, frameHeight, outputWidth, outputHeight);
    return {p.x, p.y, p.width, p.height, p.smooth};
}
