// A real graphics object for the effects' tests: a window and g_gfx on SDL's
// dummy video driver, made for each test and released after it.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "demo.h"

// Native RGB565 pixels of a surface, row by row, read through Lock.
std::vector<WORD> ReadPixels(IDirectDrawSurface7* surface, int width, int height);

// Writes native RGB565 pixels, row by row, through Lock and PutPixel.
void WritePixels(IDirectDrawSurface7* surface, int width, int height, const std::vector<WORD>& pixels);

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A surface released with the graphics object after the test.
    IDirectDrawSurface7* MakeSurface(int width, int height);
};
