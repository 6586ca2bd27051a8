/*
 * Computes where a frame sits in an output. Both entry points return the default placement for a
 * size that is not positive, which also keeps zero out of the divisions. They then choose between
 * a whole multiple of the frame and the rectangle from Fit, and call Centre last because it needs
 * the final size.
 */
#include "frame_placement.h"

#include <algorithm>

namespace {

// The largest rectangle of the frame's aspect that fits the output.
void Fit(int frameWidth, int frameHeight, int outputWidth, int outputHeight, FramePlacement* place)
{
    // Cross-multiplying compares the aspects without rounding. For 640 x 480 in 1000 x 900, 480000
    // <= 576000, so width is the limit and the result is 1000 x 750.
    if (static_cast<long long>(outputWidth) * frameHeight <= static_cast<long long>(outputHeight) * frameWidth) {
        place->width = outputWidth;
        // A very flat frame could round down to height 0, so at least one pixel is kept.
        place->height = std::max(1, static_cast<int>(static_cast<long long>(outputWidth) * frameHeight / frameWidth));
    } else {
        place->height = outputHeight;
        place->width = std::max(1, static_cast<int>(static_cast<long long>(outputHeight) * frameWidth / frameHeight));
    }
}

void Centre(int outputWidth, int outputHeight, FramePlacement* place)
{
    place->x = (outputWidth - place->width) / 2;
    place->y = (outputHeight - place->height) / 2;
}

}  // namespace

FramePlacement PlaceFrame(int frameWidth, int frameHeight, int outputWidth, int outputHeight)
{
    FramePlacement place;
    if (frameWidth <= 0 || frameHeight <= 0 || outputWidth <= 0 || outputHeight <= 0)
        return place;
    // The tighter side decides: 640 x 480 in 1920 x 1000 gives min(3, 2) = 2. It is 0 when either
    // side does not fit.
    const int scale = std::min(outputWidth / frameWidth, outputHeight / frameHeight);
    if (scale >= 1) {
        place.width = scale * frameWidth;
        place.height = scale * frameHeight;
        place.repeat = scale;
    } else {
        Fit(frameWidth, frameHeight, outputWidth, outputHeight, &place);
        place.smooth = true;
    }
    Centre(outputWidth, outputHeight, &place);
    return place;
}

FramePlacement PlaceFrameEvenly(int frameWidth, int frameHeight, int outputWidth, int outputHeight)
{
    FramePlacement place;
    if (frameWidth <= 0 || frameHeight <= 0 || outputWidth <= 0 || outputHeight <= 0)
        return place;
    Fit(frameWidth, frameHeight, outputWidth, outputHeight, &place);
    const int whole = std::min(outputWidth / frameWidth, outputHeight / frameHeight);
    // The three-quarters test in integers. For a 640 x 480 frame, an 800 x 600 output keeps
    // multiple 1 (2560 >= 2400), but 1000 x 750 is smoothed from repeat 2 (2560 < 3000).
    if (whole >= 1 && 4LL * whole * frameWidth >= 3LL * place.width) {
        place.width = whole * frameWidth;
        place.height = whole * frameHeight;
        place.repeat = whole;
    } else {
        place.smooth = true;
        place.repeat = whole + 1;
    }
    Centre(outputWidth, outputHeight, &place);
    return place;
}
