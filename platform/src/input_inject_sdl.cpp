/*
 * Builds an SDL key event for the host window from a virtual-key code and queues it, so that it
 * arrives as a key from SDL would.
 */
#include <SDL.h>

#include "keymap_sdl.h"
#include "testing/input_inject.h"
#include "window_host.h"

bool InjectKeyForTesting(int vk, bool down, bool repeat)
{
    SDL_Window* window = HostWindow();
    SDL_Event event{};
    if (!window || !HostKeyFromVirtualKey(vk, &event.key.keysym.sym, &event.key.keysym.scancode))
        return false;
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.windowID = SDL_GetWindowID(window);
    event.key.timestamp = SDL_GetTicks();
    // SDL_PushEvent returns 0 when an event filter drops the event and a negative number on
    // failure; both give false.
    return SDL_PushEvent(&event) == 1;
}
