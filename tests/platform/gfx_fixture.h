// A running graphics object for tests, on a window made the way the program
// makes its own (the object needs one before it starts).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "vorgfx.h"

// A shown borderless 640 x 480 window (a hidden one presents nothing),
// destroyed with the object.
class TestWindow {
public:
    TestWindow();
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

class GfxTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new surface; fails the test if it cannot be made.
    IDirectDrawSurface7* MakeSurface(WORD width, WORD height);

    // The width x height pixels of the surface, row by row, read through Lock.
    std::vector<std::uint16_t> Pixels(IDirectDrawSurface7* surface, int width, int height);
    std::uint16_t PixelAt(IDirectDrawSurface7* surface, int x, int y);
    void SetPixel(IDirectDrawSurface7* surface, int x, int y, std::uint16_t value);

    std::unique_ptr<TestWindow> m_window;
    std::unique_ptr<VorGFX> m_gfx;
};
