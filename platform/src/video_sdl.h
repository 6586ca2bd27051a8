// Lazy start of SDL's video subsystem, shared by everything that needs a display.
#pragma once

// Starts SDL video once; later calls only report the result. With neither
// SDL_VIDEODRIVER, DISPLAY nor WAYLAND_DISPLAY set it fails without asking
// SDL. SDL's dummy and offscreen drivers count only when SDL_VIDEODRIVER
// names them, never as a fallback for a missing display. On failure *error (if given) says why, and
// the next call tries again. SDL_Quit runs at process exit.
bool StartVideo(const char** error);
