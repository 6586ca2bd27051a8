// What the Win32 subset stands on, part of the back end the process entry
// chooses (backend/backend.h): a real display, keyboard and clock through SDL
// (host_sdl.cpp), or none of them while a capture records the presentation
// (host_capture.h). The window, message and counter code reach the host only
// through here.
//
// Threads: the program's one thread.
#pragma once

#include <string>

#include "win32_gdi.h"
#include "win32_window.h"

// A host's own window. Each host hands out its own pointers as this type and
// only that host looks behind them.
struct HostWindow;

class Host {
public:
    virtual ~Host() = default;

    // A hidden window with this outer size at (x, y), negative included;
    // borderless when asked. NULL, after one line on stderr saying why, when
    // the host has no display.
    virtual HostWindow* MakeWindow(const std::string& utf8Title, int x, int y, int width, int height,
                                   bool borderless) = 0;
    virtual void ShowWindow(HostWindow* window, bool show) = 0;
    // Fills a shown window with one colour (0x00BBGGRR), as Windows erases
    // it with the class brush before anything is drawn there.
    virtual void PaintWindow(HostWindow* window, COLORREF colour) = 0;
    virtual void RaiseWindow(HostWindow* window) = 0;
    virtual void DestroyWindow(HostWindow* window) = 0;

    // Takes waiting host input until one event becomes a queued message (a
    // key, a close request) and stores it in *msg. Events that Windows sends
    // rather than posts (moves, focus changes) call the window procedure on
    // the way. Returns false, without waiting, once no host event is left;
    // events of destroyed windows and keys with no virtual-key code are
    // dropped.
    virtual bool PollMessage(MSG* msg) = 0;

    // The primary display's size in pixels; false when there is none.
    virtual bool ScreenSize(int* width, int* height) = 0;

    // The performance counter: ticks per second, fixed for the life of the
    // process and at least 1000, and the current count, never going back.
    virtual LONGLONG CounterFrequency() = 0;
    virtual LONGLONG Counter() = 0;
};

// The host of the back end in use. Safe during static initialisation, where
// the program's stopwatch reads the counter.
Host& CurrentHost();
