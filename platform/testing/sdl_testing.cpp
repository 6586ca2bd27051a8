/*
 * Finds the test back end's newest SDL window and queues made-up keyboard events for it.
 */
#include <SDL.h>

#include "sdl/host_sdl.h"
#include "sdl/keymap_sdl.h"
#include "sdl_backend_for_tests.h"
#include "testing/input_inject.h"
#include "testing/sdl_windows.h"

SDL_Window* NewestSdlWindowForTesting()
{
    return TestSdlBackend().HostPart().NewestWindow();
}

bool InjectKeyForTesting(int vk, bool down, bool repeat)
{
    SDL_Window* window = NewestSdlWindowForTesting();
    SDL_Event event{};
    // The lookup also fills in the event's key symbol and scancode.
    if (!window || !HostKeyFromVirtualKey(vk, &event.key.keysym.sym, &event.key.keysym.scancode))
        return false;
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.windowID = SDL_GetWindowID(window);
    event.key.timestamp = SDL_GetTicks();
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on error.
    return SDL_PushEvent(&event) == 1;
}
