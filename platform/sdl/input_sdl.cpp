#include <SDL.h>

#include "host_sdl.h"
#include "keymap_sdl.h"
#include "window_registry.h"

namespace {

// Bits of a key message's lParam: the repeat count, and "the key was already down".
constexpr LPARAM REPEAT_COUNT_ONE = 1;
constexpr LPARAM WAS_DOWN = LPARAM{1} << 30;
constexpr LPARAM RELEASING = LPARAM{1} << 31;

MSG Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return msg;
}

HWND WindowFromSdlId(Uint32 windowId)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    return window ? WindowFromHost(HostWindowOf(window)) : nullptr;
}

// Key events without a focus window (id 0) belong to the program's window.
HWND KeyTarget(Uint32 windowId)
{
    return windowId == 0 ? MainWindow() : WindowFromSdlId(windowId);
}

// Keys whose press switched full screen, so that their release is not seen
// either, even when Alt has been let go first.
bool g_heldForFullscreen[SDL_NUM_SCANCODES] = {};

// F11 and Alt+Enter switch full screen on and off; the program never sees
// them, neither pressed nor released.
bool TakeFullscreenKey(const SDL_KeyboardEvent& key)
{
    const SDL_Scancode code = key.keysym.scancode;
    const bool valid = code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES;
    if (key.type == SDL_KEYUP) {
        if (!valid || !g_heldForFullscreen[code])
            return false;
        g_heldForFullscreen[code] = false;
        return true;
    }
    const bool f11 = key.keysym.sym == SDLK_F11;
    const bool altEnter =
        (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
    if (!f11 && !altEnter)
        return false;
    if (valid)
        g_heldForFullscreen[code] = true;
    SDL_Window* window = key.windowID != 0 ? SDL_GetWindowFromID(key.windowID) : SdlWindowOf(NewestHostWindow());
    if (window && !key.repeat)
        ToggleFullscreen(window);
    return true;
}

bool TranslateKey(const SDL_KeyboardEvent& key, MSG* msg)
{
    if (TakeFullscreenKey(key))
        return false;
    const int vk = VirtualKeyFromHost(key.keysym.sym, key.keysym.scancode, key.keysym.mod);
    const HWND hwnd = KeyTarget(key.windowID);
    if (vk == 0 || !hwnd)
        return false;
    if (key.type == SDL_KEYDOWN)
        *msg = Message(hwnd, WM_KEYDOWN, vk, REPEAT_COUNT_ONE | (key.repeat ? WAS_DOWN : 0));
    else
        *msg = Message(hwnd, WM_KEYUP, vk, REPEAT_COUNT_ONE | WAS_DOWN | RELEASING);
    return true;
}

bool TranslateWindowEvent(const SDL_WindowEvent& event, MSG* msg)
{
    const HWND hwnd = WindowFromSdlId(event.windowID);
    if (!hwnd)
        return false;
    switch (event.event) {
    case SDL_WINDOWEVENT_MOVED: {
        int x = event.data1;
        int y = event.data2;
        DisplayToProgram(&x, &y);
        SendToWindow(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
        return false;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        SetWindowActive(hwnd, true);
        return false;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        SetWindowActive(hwnd, false);
        return false;
    case SDL_WINDOWEVENT_CLOSE:
        *msg = Message(hwnd, WM_CLOSE, 0, 0);
        return true;
    default:
        return false;
    }
}

bool Translate(const SDL_Event& event, MSG* msg)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return TranslateKey(event.key, msg);
    case SDL_WINDOWEVENT:
        return TranslateWindowEvent(event.window, msg);
    case SDL_QUIT:
        // Ctrl+C, a signal or the last window closing: ask the program to close.
        if (const HWND hwnd = MainWindow()) {
            *msg = Message(hwnd, WM_CLOSE, 0, 0);
            return true;
        }
        return false;
    default:
        return false;
    }
}

}  // namespace

bool PollSdlMessage(MSG* msg)
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (Translate(event, msg))
            return true;
    return false;
}
