#include "frame_placement.h"

#include <algorithm>

FramePlacement PlaceFrame(int frameWidth, int frameHeight, int outputWidth, int outputHeight)
{
    FramePlacement place;
    if (frameWidth <= 0 || frameHeight <= 0 || outputWidth <= 0 || outputHeight <= 0)
        return place;
    const int scale = std::min(outputWidth / frameWidth, outputHeight / frameHeight);
    if (scale >= 1) {
        place.width = scale * frameWidth;
        place.height = scale * frameHeight;
    } else if (static_cast<long long>(outputWidth) * frameHeight <= static_cast<long long>(outputHeight) * frameWidth) {
        place.width = outputWidth;
        place.height = std::max(1, static_cast<int>(static_cast<long long>(outputWidth) * frameHeight / frameWidth));
        place.smooth = true;
    } else {
        place.height = outputHeight;
        place.width = std::max(1, static_cast<int>(static_cast<long long>(outputHeight) * frameWidth / frameHeight));
        place.smooth = true;
    }
    place.x = (outputWidth - place.width) / 2;
    place.y = (outputHeight - place.height) / 2;
    return place;
}
