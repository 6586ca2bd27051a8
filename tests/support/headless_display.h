// The program's window and graphics object on SDL's dummy drivers, for tests
// and benchmarks that run the program's own code without a screen.
//
// Ownership: the window goes into g_hWnd and the graphics object into g_gfx
// (app/demo.h); StopHeadlessGraphics releases both. Threads: the program's
// one thread. Failure: reported by the return value, never thrown.
#pragma once

#include <vector>

#include "demo.h"

// Asks for SDL's dummy video and audio drivers unless others are set, then
// makes the "VorWin" class with proc (the first registration in a process
// stays) and a 640 x 480 WS_POPUP window of it into g_hWnd. False (and
// g_hWnd NULL) when there is no window.
bool OpenHeadlessWindow(WNDPROC proc, const char* title);

// OpenHeadlessWindow, then a 640 x 480 x 16 g_gfx in that window. False when
// either cannot start; the window is then already closed again.
bool StartHeadlessGraphics(WNDPROC proc, const char* title);

// Deletes g_gfx, destroys the window in g_hWnd and drains the message queue
// (whatever the closing window left there, WM_QUIT included). Safe with
// either or both absent.
void StopHeadlessGraphics();

// Native RGB565 pixels of a surface, row by row, read through Lock; empty
// when the surface cannot be locked.
std::vector<WORD> ReadPixels(IDirectDrawSurface7* surface, int width, int height);
