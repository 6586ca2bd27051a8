#include "window_manager_x11.h"

#include <algorithm>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A window manager that was killed leaves its check window named on the root
// window; asking that window raises BadWindow, on which Xlib's default
// handler would stop the program.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

// Up to `most` items of a 32-bit property of the type (windows and atoms
// alike, as Xlib gives them: one in each long); none where the property is
// missing or of another type, or the window is gone.
std::vector<unsigned long> Items(Display* display, Window window, Atom property, Atom type, long most)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, property, 0, most, False, type, &actualType, &format, &count, &left,
                           &data) == Success &&
        actualType == type && format == 32) {
        const unsigned long* first = reinterpret_cast<const unsigned long*>(data);
        items.assign(first, first + count);
    }
    if (data)
        XFree(data);
    return items;
}

// The window that a running window manager names, on itself and on the root
// window alike; None where none runs.
Window RunningManager(Display* display, Window root)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const std::vector<unsigned long> named = Items(display, root, check, XA_WINDOW, 1);
    if (named.size() != 1 || named[0] == None)
        return None;
    const std::vector<unsigned long> self = Items(display, named[0], check, XA_WINDOW, 1);
    return self == named ? named[0] : None;
}

}  // namespace

bool WindowManagerTakesFullscreen(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes))
        return true;
    // Errors still on their way belong to SDL's requests, not to these.
    XSync(display, False);
    const auto previous = XSetErrorHandler(IgnoreError);
    const Window manager = RunningManager(display, attributes.root);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (manager == None)
        return false;
    const std::vector<unsigned long> supported =
        Items(display, attributes.root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 4096);
    return std::find(supported.begin(), supported.end(), XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)) !=
           supported.end();
}
