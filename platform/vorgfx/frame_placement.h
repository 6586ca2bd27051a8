// Where a frame goes in an output larger or smaller than itself: a scaled
// window, a full screen, a page. One rule for every store that shows a frame.
#pragma once

struct FramePlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool smooth = false;  // scaled by a fraction, so filtered rather than repeated
    // The whole multiple each frame pixel is repeated to: the size shown when
    // not smooth; when smooth, the size filtered down (or up) from.
    int repeat = 1;
};

// Centred, with black bars around it: the largest whole multiple of the frame
// that fits the output; where not even the frame's own size fits, the
// largest rectangle of its aspect, smoothed. All zero when a size is not
// positive.
FramePlacement PlaceFrame(int frameWidth, int frameHeight, int outputWidth, int outputHeight);

// Centred, every frame pixel the same size, for an output measured in device
// pixels: the largest whole multiple N that fits, where it is at least three
// quarters as wide as the largest rectangle of the frame's aspect that fits;
// otherwise that rectangle, smooth, from the frame repeated to the next whole
// multiple (N + 1, "sharp bilinear"). All zero when a size is not positive.
FramePlacement PlaceFrameEvenly(int frameWidth, int frameHeight, int outputWidth, int outputHeight);
