// Windows on a real display through SDL video, scaled as the view options
// ask.
#include "host_sdl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "backend/program_screen.h"
#include "renderer_sdl.h"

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

SDL_Window* SdlWindowOf(HostWindow* window)
{
    return reinterpret_cast<SDL_Window*>(window);
}

HostWindow* HostWindowOf(SDL_Window* window)
{
    return reinterpret_cast<HostWindow*>(window);
}

const ScaledScreen& SdlHost::Screen()
{
    SDL_DisplayMode mode;
    if (m_screenFixed || !SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return m_screen;
    m_screen = ScreenOnDisplay(m_view, PROGRAM_SCREEN_W, PROGRAM_SCREEN_H, mode.w, mode.h);
    m_screenFixed = true;
    return m_screen;
}

HostWindow* SdlHost::MakeWindow(const std::string& utf8Title, int x, int y, int width, int height, bool borderless)
{
    const char* error = nullptr;
    if (!StartVideo(&error)) {
        std::fprintf(stderr, "cannot open a window: %s\n", error);
        return nullptr;
    }
    const ScaledScreen& screen = Screen();
    x = x * screen.scale + screen.offsetX;
    y = y * screen.scale + screen.offsetY;
    width *= screen.scale;
    height *= screen.scale;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (borderless)
        flags |= SDL_WINDOW_BORDERLESS;
    // Made ready for OpenGL where a GPU may draw it: SDL's accelerated
    // renderer would otherwise destroy and remake the window, already
    // shown, to get it.
    SDL_Window* window = nullptr;
    if (MayHaveGpu())
        window = SDL_CreateWindow(utf8Title.c_str(), x, y, width, height, flags | SDL_WINDOW_OPENGL);
    if (!window)
        window = SDL_CreateWindow(utf8Title.c_str(), x, y, width, height, flags);
    if (!window) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    m_windows.push_back(window);
    return HostWindowOf(window);
}

void SdlHost::ShowWindow(HostWindow* window, bool show)
{
    SDL_Window* sdlWindow = SdlWindowOf(window);
    if (!show) {
        SDL_HideWindow(sdlWindow);
        return;
    }
    SDL_ShowWindow(sdlWindow);
    if (m_view.fullscreen && !m_fullscreenStarted) {
        m_fullscreenStarted = true;
        ToggleFullscreen(sdlWindow);
    }
}

// A software renderer made for this one fill and dropped again, drawing into
// the window's own framebuffer: no OpenGL is started just for it. The
// graphics library makes its own renderer once it starts.
void SdlHost::PaintWindow(HostWindow* window, COLORREF colour)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(SdlWindowOf(window), -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
        return;
    SDL_SetRenderDrawColor(renderer, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
}

void SdlHost::RaiseWindow(HostWindow* window)
{
    SDL_RaiseWindow(SdlWindowOf(window));
}

void SdlHost::DestroyWindow(HostWindow* window)
{
    SDL_Window* sdlWindow = SdlWindowOf(window);
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (*it == sdlWindow) {
            m_windows.erase(it);
            break;
        }
    }
    SDL_DestroyWindow(sdlWindow);
}

bool SdlHost::ScreenSize(int* width, int* height)
{
    SDL_DisplayMode mode;
    if (!StartVideo(nullptr) || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return false;
    const ScaledScreen& screen = Screen();
    *width = mode.w / screen.scale;
    *height = mode.h / screen.scale;
    return true;
}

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
