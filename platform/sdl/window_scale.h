// How the live host shows the program's window at more than its own size:
// an integer scale of the window on large displays, as Windows stretches a
// program that knows nothing of high-density displays, and full screen. The
// program always sees its own sizes; only the host's windows and the
// display's output are scaled.
#pragma once

constexpr int MAX_WINDOW_SCALE = 8;

struct ViewOptions {
    int scale = 0;  // 1 to MAX_WINDOW_SCALE; 0 picks one for the display
    bool fullscreen = false;
};

// The options in use; set by the process entry before the first window.
const ViewOptions& CurrentViewOptions();
void UseViewOptions(const ViewOptions& options);

// The largest scale, 1 to MAX_WINDOW_SCALE, at which a width x height window
// fits within half the screen's width and half its height; 1 when none does.
int AutoWindowScale(int width, int height, int screenWidth, int screenHeight);

// Where a frame goes in an output, centred, with black bars around it.
struct FramePlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool smooth = false;  // scaled by a fraction, so filtered rather than repeated
};

// The largest whole multiple of the frame that fits the output; where not even
// the frame's own size fits, the largest rectangle of its aspect, smoothed.
FramePlacement PlaceFrame(int frameWidth, int frameHeight, int outputWidth, int outputHeight);
