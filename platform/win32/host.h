// What the Win32 subset stands on: a back end's windows, input and screen.
// The window and message code call the host in use; the host never calls
// them. It reports what happened as neutral events, which only the message
// queue turns into messages.
//
// The back end the process entry chooses (backend/backend.h) hands its host
// over with UseHost. Until then, and after UseHost(NULL), there is none: no
// window can be made, and there is no input and no screen.
//
// Threads: the program's one thread.
#pragma once

#include <string>

#include "win32_gdi.h"
#include "win32_window.h"

// A host's own window. Each host hands out its own pointers as this type and
// only that host looks behind them.
struct HostWindow;

// Something that happened to a window or on the keyboard, in the host's terms.
struct HostEvent {
    enum class Kind {
        Key,    // a key pressed or released
        Moved,  // the window moved; sent, not posted, as WM_MOVE
        Focus,  // the window gained or lost the keyboard focus; sent as WM_ACTIVATE
        Close,  // the window, or the program when window is NULL, is asked to close
    };
    Kind kind = Kind::Key;
    // The window it happened to. NULL for a key with no focus window or a
    // close request for the whole program: both go to the program's window.
    HostWindow* window = nullptr;
    int virtualKey = 0;   // Key: the Windows virtual-key code, 1 to 254
    bool down = false;    // Key: pressed rather than released; Focus: gained rather than lost
    bool repeat = false;  // Key: pressed again by the key's own auto-repeat
    int x = 0;            // Moved: the window's new top-left on the program's screen
    int y = 0;
};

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
    // After the window's WM_DESTROY has returned; the host forgets it.
    virtual void DestroyWindow(HostWindow* window) = 0;

    // The next waiting event, taken from the host's input; false, without
    // waiting, once none is left. Input the host keeps for itself (a key
    // that switches full screen) never comes out.
    virtual bool NextEvent(HostEvent* event) = 0;

    // The primary display's size on the program's screen, in pixels; false
    // when there is none.
    virtual bool ScreenSize(int* width, int* height) = 0;
};

// Hands over the host of the chosen back end; NULL for none. Only while the
// program holds no window.
void UseHost(Host* host);

// The host in use: the one handed over, or one with no display.
Host& CurrentHost();
