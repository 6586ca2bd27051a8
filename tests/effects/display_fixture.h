// A real graphics object for the effects' tests: a window and g_gfx on SDL's
// dummy video driver, made for each test and released after it.
#pragma once

#include <vector>

#include "headless_display_test.h"

using DisplayTest = HeadlessDisplayTest;

// Writes native RGB565 pixels, row by row, through Lock and PutPixel.
void WritePixels(IDirectDrawSurface7* surface, int width, int height, const std::vector<WORD>& pixels);
