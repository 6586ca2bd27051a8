// The host on SDL: windows on a real display, keyboard input and SDL's
// performance counter. Private to the SDL files of the platform.
#pragma once

#include "host.h"

struct SDL_Window;

// Starts SDL video once; later calls only report the result. With neither
// SDL_VIDEODRIVER, DISPLAY nor WAYLAND_DISPLAY set it fails without asking
// SDL. SDL's dummy and offscreen drivers count only when SDL_VIDEODRIVER
// names them, never as a fallback for a missing display. On failure *error
// (if given) says why, and the next call tries again. SDL_Quit runs at
// process exit.
bool StartVideo(const char** error);

// The SDL window behind a window of the SDL host, and back; NULL for NULL.
SDL_Window* SdlWindowOf(HostWindow* window);
HostWindow* HostWindowOf(SDL_Window* window);

// Whether the machine may have a GPU to draw with: a render node under
// /dev/dri, and no SDL_RENDER_DRIVER asking for "software". Without one,
// OpenGL would be drawn by the processor, dearer than SDL's software
// renderer, and loading it alone costs a large part of the start.
bool MayHaveGpu();

// A point of the display as the program sees it: the program's screen is the
// display's divided by the window scale, centred on it. The scale is fixed
// when it is first needed once video has started.
void DisplayToProgram(int* x, int* y);

// Full screen on the window's display, or back to the window where it was;
// the cursor is hidden while full screen. The window manager is asked where
// one takes the request; elsewhere the window itself covers the display, so
// that its size, and with it the renderer's output, is always the real one
// (fullscreen_sdl.cpp).
void ToggleFullscreen(SDL_Window* window);

// SDL's waiting events as messages, as Host::PollMessage (input_sdl.cpp).
bool PollSdlMessage(MSG* msg);
