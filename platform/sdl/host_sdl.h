// The live host on SDL: windows on a real display, at a whole multiple of
// the program's sizes on a large one (host_sdl.cpp), the keys and the
// windows' events (host_sdl_events.cpp), and full screen
// (host_sdl_fullscreen.cpp). Private to sdl/.
//
// Threads: the program's one thread, which runs SDL video.
#pragma once

#include <vector>

#include <SDL.h>

#include "win32/host.h"
#include "windowed/window_scale.h"

// The SDL window behind a window of the SDL host, and back; NULL for NULL.
SDL_Window* SdlWindowOf(HostWindow* window);
HostWindow* HostWindowOf(SDL_Window* window);

class SdlHost : public Host {
public:
    explicit SdlHost(const ViewOptions& view) : m_view(view) {}

    HostWindow* MakeWindow(const std::string& utf8Title, int x, int y, int width, int height, bool borderless) override;
    // Full screen, when asked for, from the first time a window shows.
    void ShowWindow(HostWindow* window, bool show) override;
    void PaintWindow(HostWindow* window, COLORREF colour) override;
    void RaiseWindow(HostWindow* window) override;
    void DestroyWindow(HostWindow* window) override;
    // SDL's waiting events. F11 and Alt+Enter switch full screen here and
    // never come out, neither pressed nor released.
    bool NextEvent(HostEvent* event) override;
    bool ScreenSize(int* width, int* height) override;

    // The newest window this host made and has not destroyed: the one the
    // program shows its frames in. NULL when there is none.
    SDL_Window* NewestWindow() const { return m_windows.empty() ? nullptr : m_windows.back(); }

private:
    // The window that covers its display by itself, and where it was before.
    // SDL never reuses a window id, so a window made later is never taken
    // for it.
    struct Cover {
        Uint32 windowId = 0;
        SDL_Rect windowed{};
    };

    // The program's screen on the display: fixed at the first window.
    const ScaledScreen& Screen();

    bool Translate(const SDL_Event& event, HostEvent* out);
    bool TranslateKey(const SDL_KeyboardEvent& key, HostEvent* out);
    bool TranslateWindowEvent(const SDL_WindowEvent& event, HostEvent* out);

    // Full screen on the window's display, or back to the window where it
    // was; the cursor is hidden while full screen. The window manager is
    // asked where one takes the request; elsewhere the window itself covers
    // the display, so that its size, and with it the renderer's output, is
    // always the real one.
    void ToggleFullscreen(SDL_Window* window);
    // Takes the keys of full screen: F11 or Alt+Enter pressed, which switch
    // it unless repeated, and the release of a key whose press was taken.
    // true for a key taken.
    bool TakeFullscreenKey(const SDL_KeyboardEvent& key);
    bool IsFullscreen(SDL_Window* window) const;
    bool EnterFullscreen(SDL_Window* window);
    bool LeaveFullscreen(SDL_Window* window);
    bool Covering(SDL_Window* window) const;
    bool CoverDisplay(SDL_Window* window);
    void Uncover(SDL_Window* window);

    ViewOptions m_view;
    ScaledScreen m_screen;
    bool m_screenFixed = false;
    bool m_fullscreenStarted = false;
    std::vector<SDL_Window*> m_windows;
    Cover m_cover;
    // Keys whose press switched full screen, so that their release is not
    // seen either, even when Alt has been let go first.
    bool m_heldForFullscreen[SDL_NUM_SCANCODES] = {};
};
