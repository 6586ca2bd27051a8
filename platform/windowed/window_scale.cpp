/*
 * Picks a whole-number scale, centres the scaled screen and maps display points back through both.
 */
#include "window_scale.h"

namespace {

int RoundedDown(int value, int scale)
{
    // Plain division rounds towards zero, which would put -1 at scale 2 on pixel 0; this gives -1.
    return value >= 0 ? value / scale : -((-value + scale - 1) / scale);
}

}  // namespace

int AutoWindowScale(int width, int height, int screenWidth, int screenHeight)
{
    int scale = 1;
    // For 320x240 on 1920x1080, scale 2 fits in 960x540 but 3 needs a height of 720, so the result
    // is 2.
    while (scale < MAX_WINDOW_SCALE && (scale + 1) * width <= screenWidth / 2 &&
           (scale + 1) * height <= screenHeight / 2)
        ++scale;
    return scale;
}

ScaledScreen ScreenOnDisplay(const ViewOptions& view, int programWidth, int programHeight, int displayWidth,
                             int displayHeight)
{
    ScaledScreen screen;
    screen.scale =
        view.scale > 0 ? view.scale : AutoWindowScale(programWidth, programHeight, displayWidth, displayHeight);
    screen.offsetX = displayWidth % screen.scale / 2;
    screen.offsetY = displayHeight % screen.scale / 2;
    return screen;
}

void DisplayToProgram(const ScaledScreen& screen, int* x, int* y)
{
    *x = RoundedDown(*x - screen.offsetX, screen.scale);
    *y = RoundedDown(*y - screen.offsetY, screen.scale);
}
