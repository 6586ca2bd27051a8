// Full screen: F11 and Alt+Enter switch it, and where no window manager
// takes SDL's request the window covers its display itself.
#include <SDL.h>

#include "host_sdl.h"
#include "window_manager_x11.h"

bool SdlHost::Covering(SDL_Window* window) const
{
    // The test for 0 is needed because SDL_GetWindowID returns 0 for a null window, which would
    // otherwise match when nothing is covered.
    return m_cover.windowId != 0 && m_cover.windowId == SDL_GetWindowID(window);
}

bool SdlHost::CoverDisplay(SDL_Window* window)
{
    SDL_Rect display;
    const int index = SDL_GetWindowDisplayIndex(window);
    if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0)
        return false;
    // Position and size are saved before the window is moved, as Uncover restores from them. A
    // failed display query has returned by now, leaving m_cover untouched.
    SDL_GetWindowPosition(window, &m_cover.windowed.x, &m_cover.windowed.y);
    SDL_GetWindowSize(window, &m_cover.windowed.w, &m_cover.windowed.h);
    m_cover.windowId = SDL_GetWindowID(window);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    SDL_RaiseWindow(window);
    return true;
}

void SdlHost::Uncover(SDL_Window* window)
{
    m_cover.windowId = 0;
    SDL_SetWindowSize(window, m_cover.windowed.w, m_cover.windowed.h);
    SDL_SetWindowPosition(window, m_cover.windowed.x, m_cover.windowed.y);
}

bool SdlHost::EnterFullscreen(SDL_Window* window)
{
    // Where no window manager answers, SDL would record the display's size
    // for a window that keeps its own, and a frame placed for that size
    // would be cut.
    if (WindowManagerTakesFullscreen(window))
        return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    return CoverDisplay(window);
}

bool SdlHost::LeaveFullscreen(SDL_Window* window)
{
    // Checked first because a covering window is not full screen to SDL, so clearing SDL's mode
    // would not bring back its old place.
    if (Covering(window)) {
        Uncover(window);
        return true;
    }
    return SDL_SetWindowFullscreen(window, 0) == 0;
}

bool SdlHost::IsFullscreen(SDL_Window* window) const
{
    // The desktop flag has more than one bit, so all of them are compared; a nonzero test would
    // also match SDL's other full-screen mode.
    return Covering(window) ||
           (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlHost::ToggleFullscreen(SDL_Window* window)
{
    // Read before switching, since either call changes the answer. The cursor changes only if the
    // switch succeeded.
    const bool full = IsFullscreen(window);
    if (full ? LeaveFullscreen(window) : EnterFullscreen(window))
        SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlHost::TakeFullscreenKey(const SDL_KeyboardEvent& key)
{
    const SDL_Scancode code = key.keysym.scancode;
    const bool valid = code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES;
    if (key.type == SDL_KEYUP) {
        // The range check on code guards the array index. Clearing the mark lets a later, ordinary
        // press and release of the key through.
        if (!valid || !m_heldForFullscreen[code])
            return false;
        m_heldForFullscreen[code] = false;
        return true;
    }
    const bool f11 = key.keysym.sym == SDLK_F11;
    const bool altEnter =
        (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
    if (!f11 && !altEnter)
        return false;
    if (valid)
        m_heldForFullscreen[code] = true;
    SDL_Window* window = key.windowID != 0 ? SDL_GetWindowFromID(key.windowID) : NewestWindow();
    // Repeats of a held key are taken but do not switch, or full screen would flicker on and off.
    if (window && !key.repeat)
        ToggleFullscreen(window);
    return true;
}
