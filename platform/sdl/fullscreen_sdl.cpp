#include <SDL.h>

#include "host_sdl.h"
#include "window_manager_x11.h"

namespace {

// The window that covers its display by itself, and where it was before.
// SDL never reuses a window id, so a window made later is never taken for it.
struct Cover {
    Uint32 windowId = 0;
    SDL_Rect windowed{};
};
Cover g_cover;

bool Covering(SDL_Window* window)
{
    return g_cover.windowId != 0 && g_cover.windowId == SDL_GetWindowID(window);
}

bool CoverDisplay(SDL_Window* window)
{
    SDL_Rect display;
    const int index = SDL_GetWindowDisplayIndex(window);
    if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0)
        return false;
    SDL_GetWindowPosition(window, &g_cover.windowed.x, &g_cover.windowed.y);
    SDL_GetWindowSize(window, &g_cover.windowed.w, &g_cover.windowed.h);
    g_cover.windowId = SDL_GetWindowID(window);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    SDL_RaiseWindow(window);
    return true;
}

void Uncover(SDL_Window* window)
{
    g_cover.windowId = 0;
    SDL_SetWindowSize(window, g_cover.windowed.w, g_cover.windowed.h);
    SDL_SetWindowPosition(window, g_cover.windowed.x, g_cover.windowed.y);
}

bool Enter(SDL_Window* window)
{
    // Where no window manager answers, SDL would record the display's size
    // for a window that keeps its own, and a frame placed for that size
    // would be cut.
    if (WindowManagerTakesFullscreen(window))
        return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    return CoverDisplay(window);
}

bool Leave(SDL_Window* window)
{
    if (Covering(window)) {
        Uncover(window);
        return true;
    }
    return SDL_SetWindowFullscreen(window, 0) == 0;
}

bool Full(SDL_Window* window)
{
    return Covering(window) ||
           (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

}  // namespace

void ToggleFullscreen(SDL_Window* window)
{
    const bool full = Full(window);
    if (full ? Leave(window) : Enter(window))
        SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
}
