// How the live window shows the program at more than its own size: an
// integer scale of the window on large displays, as Windows stretches a
// program that knows nothing of high-density displays, and full screen. The
// program always sees its own sizes; only the host's windows and the store's
// output are scaled.
#pragma once

constexpr int MAX_WINDOW_SCALE = 8;

struct ViewOptions {
    int scale = 0;  // 1 to MAX_WINDOW_SCALE; 0 picks one for the display
    bool fullscreen = false;
};

// The largest scale, 1 to MAX_WINDOW_SCALE, at which a width x height window
// fits within half the screen's width and half its height; 1 when none does.
int AutoWindowScale(int width, int height, int screenWidth, int screenHeight);
