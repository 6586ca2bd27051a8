// SDL's events as the host's events: keys by their virtual-key codes, window
// moves and focus, close requests. F11 and Alt+Enter are the host's own
// (host_sdl_fullscreen.cpp).
#include "host_sdl.h"
#include "keymap_sdl.h"

namespace {

// The host window of an SDL window id; NULL for an id that names no window.
HostWindow* WindowOfId(Uint32 windowId)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    return window ? HostWindowOf(window) : nullptr;
}

}  // namespace

// Key events without a focus window (id 0) belong to the program's window.
bool SdlHost::TranslateKey(const SDL_KeyboardEvent& key, HostEvent* out)
{
    if (TakeFullscreenKey(key))
        return false;
    HostWindow* window = nullptr;
    if (key.windowID != 0 && (window = WindowOfId(key.windowID)) == nullptr)
        return false;
    out->kind = HostEvent::Kind::Key;
    out->window = window;
    out->virtualKey = VirtualKeyFromHost(key.keysym.sym, key.keysym.scancode, key.keysym.mod);
    out->down = key.type == SDL_KEYDOWN;
    out->repeat = key.repeat != 0;
    return out->virtualKey != 0;
}

bool SdlHost::TranslateWindowEvent(const SDL_WindowEvent& event, HostEvent* out)
{
    out->window = WindowOfId(event.windowID);
    if (!out->window)
        return false;
    switch (event.event) {
    case SDL_WINDOWEVENT_MOVED:
        out->kind = HostEvent::Kind::Moved;
        out->x = event.data1;
        out->y = event.data2;
        DisplayToProgram(Screen(), &out->x, &out->y);
        return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out->kind = HostEvent::Kind::Focus;
        out->down = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        return true;
    case SDL_WINDOWEVENT_CLOSE:
        out->kind = HostEvent::Kind::Close;
        return true;
    default:
        return false;
    }
}

bool SdlHost::Translate(const SDL_Event& event, HostEvent* out)
{
    *out = HostEvent{};
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return TranslateKey(event.key, out);
    case SDL_WINDOWEVENT:
        return TranslateWindowEvent(event.window, out);
    case SDL_QUIT:
        // Ctrl+C, a signal or the last window closing: ask the program to close.
        out->kind = HostEvent::Kind::Close;
        return true;
    default:
        return false;
    }
}

bool SdlHost::NextEvent(HostEvent* out)
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (Translate(event, out))
            return true;
    return false;
}
