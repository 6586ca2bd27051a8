#include "display_sdl.h"

#include <cstdlib>
#include <cstring>

#include <SDL.h>

namespace {

bool g_quitRegistered = false;

constexpr const char* NO_DISPLAY = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";

// Headless drivers stand in for a display only when the environment names
// them; otherwise "no display" must fail instead of opening a window no one sees.
bool IsHeadlessDriver(const char* driver)
{
    return std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0 ||
           std::strcmp(driver, "offscreen") == 0;
}

bool DriverRequested(const char* driver)
{
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!wanted)
        return false;
    const std::size_t length = std::strlen(driver);
    for (const char* p = wanted; *p;) {
        const char* end = std::strchr(p, ',');
        const std::size_t n = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
        if (n == length && SDL_strncasecmp(p, driver, n) == 0)
            return true;
        if (!end)
            break;
        p = end + 1;
    }
    return false;
}

bool Set(const char* variable)
{
    return variable && *variable;
}

}  // namespace

bool StartVideo(const char** error)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    if (!g_quitRegistered) {
        std::atexit(SDL_Quit);
        g_quitRegistered = true;
    }
    // Without a display to name, SDL would try every driver (and the Wayland
    // client library would complain on stderr) before falling back to offscreen.
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && !Set(std::getenv("DISPLAY")) && !Set(std::getenv("WAYLAND_DISPLAY"))) {
        if (error)
            *error = NO_DISPLAY;
        return false;
    }
    // The program reads keys, never text: with an empty compose table the X
    // input method does not parse the locale's table of several thousand
    // sequences, which is most of the processor's work in starting video.
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && IsHeadlessDriver(driver) && !DriverRequested(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error)
            *error = "no display could be opened";
        return false;
    }
    return true;
}
