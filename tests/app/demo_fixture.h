// A started presentation for the app's tests: a real window and graphics
// object on SDL's dummy video driver, run in an empty folder (no readme,
// picture or module), each page cleared to a colour of its own.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "demo.h"

// Page i is cleared to PAGE_COLOUR[i], so a snapshot tells which page it is.
const DWORD PAGE_COLOUR[PAGE_COUNT] = {0x1111, 0x2222, 0x3333};

// The native value of pixel (x, y) of a surface.
DWORD PixelAt(IDirectDrawSurface7* surface, int x, int y);

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string m_folder;
    std::string m_oldFolder;
};
