// A test fixture over headless_display: a window and g_gfx made for each test
// and released after it.
#pragma once

#include <gtest/gtest.h>

#include "headless_display.h"

class HeadlessDisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartHeadlessGraphics(DefWindowProcA, "test"));
        ASSERT_EQ(g_gfx->GetBpp(), 16);
    }

    void TearDown() override { StopHeadlessGraphics(); }

    // A surface released with the graphics object after the test.
    IDirectDrawSurface7* MakeSurface(int width, int height)
    {
        IDirectDrawSurface7* surface = nullptr;
        EXPECT_EQ(g_gfx->CreateSurface(static_cast<WORD>(width), static_cast<WORD>(height), &surface), 0);
        return surface;
    }
};
