// What the X server's window manager does for the SDL host's windows. Private
// to the SDL files of the platform; called on the thread that runs SDL video.
#pragma once

struct SDL_Window;

// True where something carries out SDL's full-screen request for the window:
// an X window manager that announces _NET_WM_STATE_FULLSCREEN, or a display
// system other than X, whose compositor always does. False on an X server
// where no such window manager runs (a kiosk started by xinit): there SDL
// only changes its own record of the window's size. Asks the server each
// time, so a window manager that came or went since is seen.
bool WindowManagerTakesFullscreen(SDL_Window* window);
