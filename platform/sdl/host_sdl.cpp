// The host's windows on a real display through SDL video, scaled as the view
// options ask.
#include "host_sdl.h"

#include <cstdio>

#include <SDL.h>

#include "backend/program_screen.h"
#include "display_sdl.h"
#include "renderer_sdl.h"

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
