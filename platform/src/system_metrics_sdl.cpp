/*
 * Answers the two screen-size queries from the first display's desktop mode, starting SDL video
 * when needed; other indices give 0.
 */
#include <SDL.h>

#include "video_sdl.h"
#include "win32_window.h"

int WINAPI GetSystemMetrics(int index)
{
    if (index != SM_CXSCREEN && index != SM_CYSCREEN)
        return 0;
    SDL_DisplayMode mode;
    if (!StartVideo(nullptr) || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 0;
    return index == SM_CXSCREEN ? mode.w : mode.h;
}
