/*
 * Raises the scale while the next one still fits: 640x480 on 3840x2160 stops at 2, since 3 * 480 =
 * 1440 exceeds 1080.
 */
#include "window_scale.h"

int AutoWindowScale(int width, int height, int screenWidth, int screenHeight)
{
    int scale = 1;
    while (scale < MAX_WINDOW_SCALE && (scale + 1) * width <= screenWidth / 2 &&
           (scale + 1) * height <= screenHeight / 2)
        ++scale;
    return scale;
}
