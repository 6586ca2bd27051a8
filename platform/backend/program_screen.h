// The screen the program is written for. The platform needs it before the
// program says so: the window's scale is chosen, and a capture opens its
// output, before WinMain runs.
#pragma once

constexpr int PROGRAM_SCREEN_W = 640;
constexpr int PROGRAM_SCREEN_H = 480;
