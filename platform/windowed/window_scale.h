// How a windowed back end shows the program at more than its own size: an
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

// The program's screen on a display: the display divided by the scale,
// centred on it.
struct ScaledScreen {
    int scale = 1;
    int offsetX = 0;  // where the program's screen starts on the display
    int offsetY = 0;
};

// The program's screen, written for programWidth x programHeight, on a
// displayWidth x displayHeight display: at the view's scale, or at the one
// AutoWindowScale picks.
ScaledScreen ScreenOnDisplay(const ViewOptions& view, int programWidth, int programHeight, int displayWidth,
                             int displayHeight);

// A point of the display as the program sees it: rounded down, also left of
// and above the program's screen.
void DisplayToProgram(const ScaledScreen& screen, int* x, int* y);
