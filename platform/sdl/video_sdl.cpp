/*
 * Opens a store on a renderer in the host's newest window and, once that works, makes the pacer
 * that FrameShown calls, from the renderer's vsync flag and the display's refresh rate.
 */
#include "video_sdl.h"

#include "renderer_sdl.h"
#include "surface_store_sdl.h"

namespace {

constexpr int FALLBACK_REFRESH_HZ = 60;

FramePacer::Clock::duration RefreshPeriod(SDL_Window* window)
{
    SDL_DisplayMode mode;
    // SDL reports a rate of 0 when it is unknown, which must not reach the division below. 60 Hz
    // gives about 16.7 ms.
    const int hz =
        SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : FALLBACK_REFRESH_HZ;
    return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

}  // namespace

std::unique_ptr<SurfaceStore> SdlVideo::OpenStore(int width, int height, std::string* error)
{
    SDL_Window* window = m_host.NewestWindow();
    if (!window) {
        *error = "there is no window";
        return nullptr;
    }
    SDL_Renderer* renderer = MakeRenderer(window);
    if (!renderer) {
        *error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    const bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    // The store takes the renderer over even when it fails, so nothing is destroyed here.
    std::unique_ptr<SurfaceStore> store = OpenSdlStore(renderer, width, height, error);
    if (store)
        m_pacer = std::make_unique<FramePacer>(vsync, RefreshPeriod(window));
    return store;
}

void SdlVideo::FrameShown(const std::vector<DrawnText>&)
{
    // There is no pacer until a store has been opened.
    if (m_pacer)
        m_pacer->FrameShown();
}
