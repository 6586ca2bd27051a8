// The graphics object the text code draws through, on a hidden window, with
// surfaces and files to draw from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "headless_display_test.h"

// A non-black value the text code never draws, to see what it left alone.
const std::uint16_t MARKER = 0x1234;
const std::uint16_t AMBER = 0xFDC1;  // 0xFABA0E cut to 5-6-5

class TextTest : public HeadlessDisplayTest {
protected:
    IDirectDrawSurface7* Surface(int width, int height) { return MakeSurface(width, height); }
    std::vector<std::uint16_t> Pixels(IDirectDrawSurface7* surface, int width, int height)
    {
        return ReadPixels(surface, width, height);
    }

    // Writes bytes to a new file in the test's temporary folder; its path.
    std::string WriteFile(const std::string& bytes);

private:
    int m_files = 0;
};

// The bounding box of the pixels that are not `background`; left >= right
// when there are none.
RECT InkBox(const std::vector<std::uint16_t>& pixels, int width, std::uint16_t background);
