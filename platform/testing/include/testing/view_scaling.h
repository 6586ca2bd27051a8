// Test-only view of how the live host scales the program's window and places
// its frame. Linked into tests only.
#pragma once

// The automatic window scale for a width x height window on a screen.
int AutoWindowScaleForTesting(int width, int height, int screenWidth, int screenHeight);

struct FrameRectForTesting {
    int x, y, width, height;
    bool smooth;
};

// Where a frame goes in an output of the given size.
FrameRectForTesting PlaceFrameForTesting(int frameWidth, int frameHeight, int outputWidth, int outputHeight);
