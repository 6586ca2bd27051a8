#include "scaling.h"

#include <algorithm>

namespace {

ViewOptions g_options;

}  // namespace

const ViewOptions& CurrentViewOptions()
{
    return g_options;
}

void UseViewOptions(const ViewOptions& options)
{
    g_options = options;
}

int AutoWindowScale(int width, int height, int screenWidth, int screenHeight)
{
    int scale = 1;
    while (scale < MAX_WINDOW_SCALE && (scale + 1) * width <= screenWidth / 2 &&
           (scale + 1) * height <= screenHeight / 2)
        ++scale;
    return scale;
}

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
