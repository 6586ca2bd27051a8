#include "host_sdl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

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

class SdlHostImpl : public Host {
public:
    HostWindow* MakeWindow(const std::string& utf8Title, int x, int y, int width, int height, bool borderless) override
    {
        const char* error = nullptr;
        if (!StartVideo(&error)) {
            std::fprintf(stderr, "cannot open a window: %s\n", error);
            return nullptr;
        }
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
        return HostWindowOf(window);
    }

    void ShowWindow(HostWindow* window, bool show) override
    {
        if (show)
            SDL_ShowWindow(SdlWindowOf(window));
        else
            SDL_HideWindow(SdlWindowOf(window));
    }

    // A software renderer made for this one fill and dropped again, drawing
    // into the window's own framebuffer: no OpenGL is started just for it.
    // The graphics library makes its own renderer once it starts.
    void PaintWindow(HostWindow* window, COLORREF colour) override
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

    void RaiseWindow(HostWindow* window) override { SDL_RaiseWindow(SdlWindowOf(window)); }

    void DestroyWindow(HostWindow* window) override { SDL_DestroyWindow(SdlWindowOf(window)); }

    bool PollMessage(MSG* msg) override { return PollSdlMessage(msg); }

    bool ScreenSize(int* width, int* height) override
    {
        SDL_DisplayMode mode;
        if (!StartVideo(nullptr) || SDL_GetDesktopDisplayMode(0, &mode) != 0)
            return false;
        *width = mode.w;
        *height = mode.h;
        return true;
    }

    // SDL's counter needs no SDL_Init, so it works during static initialisation.
    LONGLONG CounterFrequency() override { return static_cast<LONGLONG>(SDL_GetPerformanceFrequency()); }
    LONGLONG Counter() override { return static_cast<LONGLONG>(SDL_GetPerformanceCounter()); }
};

}  // namespace

Host& LiveHost()
{
    static SdlHostImpl s_host;
    return s_host;
}

SDL_Window* SdlWindowOf(HostWindow* window)
{
    return reinterpret_cast<SDL_Window*>(window);
}

HostWindow* HostWindowOf(SDL_Window* window)
{
    return reinterpret_cast<HostWindow*>(window);
}

bool MayHaveGpu()
{
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0)
        return false;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0)
            return true;
    return false;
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
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        if (error)
            *error = NO_DISPLAY;
        return false;
    }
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
