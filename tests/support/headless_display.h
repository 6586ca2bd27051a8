// A window and the program's graphics object on SDL's dummy drivers, for
// tests and benchmarks that run the program's own code without a screen.
//
// Ownership: the graphics object goes into g_gfx (gfx/surfaces.h); the
// window is HeadlessWindow(). StopHeadlessGraphics releases both. Threads:
// the program's one thread. Failure: reported by the return value, never
// thrown.
#pragma once

#include <vector>

#include "surfaces.h"

// Asks for SDL's dummy video and audio drivers unless others are set, then
// makes the "VorWin" class with proc (the first registration in a process
// stays) and a 640 x 480 WS_POPUP window of it. False when there is no
// window.
bool OpenHeadlessWindow(WNDPROC proc, const char* title);

// The window OpenHeadlessWindow made; NULL once it is destroyed.
HWND HeadlessWindow();

// OpenHeadlessWindow, then a 640 x 480 x 16 g_gfx in that window. False when
// either cannot start; the window is then already closed again.
bool StartHeadlessGraphics(WNDPROC proc, const char* title);

// Deletes g_gfx, destroys the window and drains the message queue (whatever
// the closing window left there, WM_QUIT included). Safe with either or both
// absent.
void StopHeadlessGraphics();

// Native RGB565 pixels of a surface, row by row, read through Lock; empty
// when the surface cannot be locked.
std::vector<WORD> ReadPixels(IDirectDrawSurface7* surface, int width, int height);

// Writes width * height native RGB565 pixels, row by row, through Lock and
// PutPixel; a surface that cannot be locked is left alone.
void WritePixels(IDirectDrawSurface7* surface, int width, int height, const std::vector<WORD>& pixels);
