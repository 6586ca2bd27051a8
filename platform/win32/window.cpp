/*
 * Keeps the program's windows in one list, in creation order, and turns window calls into host
 * calls plus the messages a program expects from them. Each entry ties a numeric handle to a host
 * window and to the procedure taken from its class at creation. Messages go straight to that
 * procedure, which may call back into this code, so an entry is looked up again after a send
 * before it is used.
 */
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/codepage.h"
#include "gdi/objects.h"
#include "host.h"
#include "window_class.h"
#include "window.h"

namespace {

struct Window {
    std::uintptr_t id;
    HostWindow* host;
    WNDPROC procedure;
    HBRUSH background;
    bool visible;
    bool active;
    // Set before WM_DESTROY goes out: a nested DestroyWindow then returns FALSE and ProgramWindow
    // skips the window, though its handle still works.
    bool destroying;
};

// Looked up by handle on every use: a window procedure may create or destroy
// windows while it runs, which moves the entries.
std::vector<Window> g_windows;
std::uintptr_t g_lastId = 0;

// The pointer lasts only until g_windows grows or shrinks, so it must not be kept across a send.
Window* Find(HWND hwnd)
{
    const auto id = reinterpret_cast<std::uintptr_t>(hwnd);
    for (Window& w : g_windows)
        if (w.id == id && id != 0)
            return &w;
    return nullptr;
}

HWND HandleOf(std::uintptr_t id)
{
    return reinterpret_cast<HWND>(id);
}

}  // namespace

HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND, HMENU, HINSTANCE, LPVOID)
{
    const WNDPROC procedure = ClassProcedure(className);
    if (!procedure)
        return nullptr;
    // Window titles are ANSI text; hosts take UTF-8.
    const std::string title = windowName ? AnsiToUtf8(windowName, std::strlen(windowName)) : std::string();
    HostWindow* host = CurrentHost().MakeWindow(title, x, y, width, height, (style & WS_POPUP) != 0);
    if (!host)
        return nullptr;

    const std::uintptr_t id = ++g_lastId;
    // Listed before WM_CREATE, because SendToWindow finds the procedure through the list.
    g_windows.push_back({id, host, procedure, ClassBrush(className), false, false, false});
    const HWND hwnd = HandleOf(id);
    if (SendToWindow(hwnd, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    SendToWindow(hwnd, WM_SIZE, 0, MAKELPARAM(width, height));
    SendToWindow(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    // A message above may have destroyed the window; later sends then do nothing, and the caller
    // gets NULL instead of a dead handle.
    return Find(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    const bool wasVisible = w->visible;
    if (cmdShow == SW_HIDE) {
        if (!wasVisible)
            return FALSE;
        SendToWindow(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if ((w = Find(hwnd)) == nullptr)
            return TRUE;
        CurrentHost().ShowWindow(w->host, false);
        w->visible = false;
        SetWindowActive(hwnd, false);
        return TRUE;
    }
    // A window already visible skips WM_SHOWWINDOW and the background fill, but is still raised
    // and activated.
    if (!wasVisible) {
        SendToWindow(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if ((w = Find(hwnd)) == nullptr)
            return FALSE;
        CurrentHost().ShowWindow(w->host, true);
        w->visible = true;
        COLORREF colour = 0;
        if (BrushColour(w->background, &colour))
            CurrentHost().PaintWindow(w->host, colour);
    }
    CurrentHost().RaiseWindow(w->host);
    SetWindowActive(hwnd, true);
    return wasVisible ? TRUE : FALSE;
}

BOOL WINAPI UpdateWindow(HWND hwnd)
{
    return Find(hwnd) ? TRUE : FALSE;
}

BOOL WINAPI DestroyWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w || w->destroying)
        return FALSE;
    w->destroying = true;
    SendToWindow(hwnd, WM_DESTROY, 0, 0);
    // The procedure may have made or destroyed other windows, moving the entries.
    w = Find(hwnd);
    if (!w)
        return TRUE;
    CurrentHost().DestroyWindow(w->host);
    g_windows.erase(g_windows.begin() + (w - g_windows.data()));
    return TRUE;
}

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE)
        DestroyWindow(hwnd);
    return 0;
}

WNDPROC WindowProcedure(HWND hwnd)
{
    const Window* w = Find(hwnd);
    return w ? w->procedure : nullptr;
}

LRESULT SendToWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Copied out first, so the call does not depend on the entry, which the procedure may remove.
    const WNDPROC procedure = WindowProcedure(hwnd);
    return procedure ? procedure(hwnd, message, wParam, lParam) : 0;
}

HWND WindowFromHost(HostWindow* window)
{
    for (const Window& w : g_windows)
        if (w.host == window && window)
            return HandleOf(w.id);
    return nullptr;
}

HWND ProgramWindow()
{
    // New windows go to the back, so the search runs backwards: of 1, 2 and 3, with 3 being
    // destroyed, it gives 2.
    for (auto it = g_windows.rbegin(); it != g_windows.rend(); ++it)
        if (!it->destroying)
            return HandleOf(it->id);
    return nullptr;
}

void SetWindowActive(HWND hwnd, bool active)
{
    Window* w = Find(hwnd);
    if (!w || w->active == active)
        return;
    // Stored before the send, so a nested call with the same state returns at once.
    w->active = active;
    SendToWindow(hwnd, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
}
