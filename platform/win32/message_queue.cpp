#include <deque>

#include "host.h"
#include "window.h"

namespace {

// Bits of a key message's lParam: the repeat count, "the key was already
// down" and "the key is being released".
constexpr LPARAM REPEAT_COUNT_ONE = 1;
constexpr LPARAM WAS_DOWN = LPARAM{1} << 30;
constexpr LPARAM RELEASING = LPARAM{1} << 31;

// Posted messages and translated host input wait in separate queues, because
// every posted message is retrieved before any input.
std::deque<MSG> g_posted;
std::deque<MSG> g_input;
bool g_quitPosted = false;
int g_exitCode = 0;

struct Filter {
    HWND hwnd;
    UINT min;
    UINT max;

    bool Matches(const MSG& msg) const
    {
        if (hwnd && msg.hwnd != hwnd)
            return false;
        return (min == 0 && max == 0) || (msg.message >= min && msg.message <= max);
    }
};

bool Take(std::deque<MSG>& queue, const Filter& filter, bool remove, MSG* msg)
{
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!filter.Matches(*it))
            continue;
        *msg = *it;
        if (remove)
            queue.erase(it);
        return true;
    }
    return false;
}

MSG Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return msg;
}

// A host event as Windows delivers it: keys and close requests become queued
// messages (stored in *msg, true); moves and focus changes are sent to the
// window procedure on the way. Events of windows that are gone, and keys with
// no virtual-key code, are dropped.
bool Translate(const HostEvent& event, MSG* msg)
{
    const HWND hwnd = event.window ? WindowFromHost(event.window) : ProgramWindow();
    if (!hwnd)
        return false;
    switch (event.kind) {
    case HostEvent::Kind::Key:
        if (event.virtualKey <= 0 || event.virtualKey > 0xFE)
            return false;
        if (event.down)
            *msg = Message(hwnd, WM_KEYDOWN, static_cast<WPARAM>(event.virtualKey),
                           REPEAT_COUNT_ONE | (event.repeat ? WAS_DOWN : 0));
        else
            *msg =
                Message(hwnd, WM_KEYUP, static_cast<WPARAM>(event.virtualKey), REPEAT_COUNT_ONE | WAS_DOWN | RELEASING);
        return true;
    case HostEvent::Kind::Moved:
        SendToWindow(hwnd, WM_MOVE, 0, MAKELPARAM(event.x, event.y));
        return false;
    case HostEvent::Kind::Focus:
        SetWindowActive(hwnd, event.down);
        return false;
    case HostEvent::Kind::Close:
        *msg = Message(hwnd, WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

// The next host event that becomes a queued message; false once the host
// has none left.
bool NextHostMessage(MSG* msg)
{
    HostEvent event;
    while (CurrentHost().NextEvent(&event))
        if (Translate(event, msg))
            return true;
    return false;
}

}  // namespace

BOOL WINAPI PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg)
        return FALSE;
    const Filter filter{hwnd, filterMin, filterMax};
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    // A sent message handled while host input is translated may post more,
    // and those still come before the input: hence the loop.
    for (;;) {
        if (Take(g_posted, filter, remove, msg))
            return TRUE;
        // WM_QUIT belongs to no window, so a window filter never sees it; the
        // message range does not apply to it, as on Windows.
        if (g_quitPosted && g_posted.empty() && !hwnd) {
            *msg = MSG{};
            msg->message = WM_QUIT;
            msg->wParam = static_cast<WPARAM>(g_exitCode);
            if (remove)
                g_quitPosted = false;
            return TRUE;
        }
        if (Take(g_input, filter, remove, msg))
            return TRUE;
        MSG input;
        if (!NextHostMessage(&input))
            return FALSE;
        g_input.push_back(input);
    }
}

BOOL WINAPI TranslateMessage(const MSG* msg)
{
    if (!msg)
        return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT WINAPI DispatchMessageA(const MSG* msg)
{
    return msg ? SendToWindow(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd && !WindowProcedure(hwnd))
        return FALSE;
    g_posted.push_back(Message(hwnd, message, wParam, lParam));
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode)
{
    g_quitPosted = true;
    g_exitCode = exitCode;
}
