// The live windows (window.cpp), as the message queue reaches them: it finds
// the window an event belongs to and calls its procedure here, and nothing
// here calls the queue. Private to win32/.
//
// Handles are serial numbers that are never reused, so a handle kept after
// DestroyWindow is simply unknown rather than pointing at another window.
// Everything runs on the program's one thread.
#pragma once

#include "host.h"
#include "win32_window.h"

// The procedure of a live window; NULL for NULL, unknown or destroyed handles.
WNDPROC WindowProcedure(HWND hwnd);

// Calls the window procedure at once, as Windows sends a message rather than
// posting it, and returns its result; 0 for a window that is not live.
LRESULT SendToWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The live window standing on this host window; NULL when there is none.
HWND WindowFromHost(HostWindow* window);

// The window that input with no window of its own goes to: the most recently
// created one that is not being destroyed; NULL when there is none.
HWND ProgramWindow();

// Records focus and sends WM_ACTIVATE, but only when the state changes, so
// ShowWindow and the host's own focus event do not report it twice.
void SetWindowActive(HWND hwnd, bool active);
