// The display the live back end shows on: SDL video, started once, and only
// on a real display. Private to sdl/.
//
// Threads: the program's one thread, which runs SDL video.
#pragma once

// Starts SDL video once; later calls only report the result. With neither
// SDL_VIDEODRIVER, DISPLAY nor WAYLAND_DISPLAY set it fails without asking
// SDL. SDL's dummy and offscreen drivers count only when SDL_VIDEODRIVER
// names them, never as a fallback for a missing display. On failure *error
// (if given) says why, and the next call tries again. SDL_Quit runs at
// process exit.
bool StartVideo(const char** error);
