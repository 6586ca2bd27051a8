// The display on an SDL renderer: the back buffer goes to an RGB565
// streaming texture that is drawn over the whole window.
#include <vector>

#include <SDL.h>

#include "display.h"
#include "win32/host_sdl.h"
#include "win32/window_registry.h"

namespace {

// Vsync where the driver offers it; a software renderer when nothing
// accelerated can be made. The dummy and offscreen drivers are never chosen
// here: they come only from SDL_VIDEODRIVER.
SDL_Renderer* MakeRenderer(SDL_Window* window)
{
    const Uint32 attempts[] = {
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
        SDL_RENDERER_ACCELERATED,
        SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC,
        SDL_RENDERER_SOFTWARE,
    };
    for (Uint32 flags : attempts) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags))
            return renderer;
    }
    return nullptr;
}

class SdlOutput : public DisplayOutput {
public:
    SdlOutput(SDL_Renderer* renderer, SDL_Texture* texture) : m_renderer(renderer), m_texture(texture) {}

    ~SdlOutput() override
    {
        SDL_DestroyTexture(m_texture);
        SDL_DestroyRenderer(m_renderer);
    }

    void Present(const IDirectDrawSurface7& backBuffer) override
    {
        SDL_UpdateTexture(m_texture, nullptr, backBuffer.pixels.data(), backBuffer.pitch);
        PresentAgain();
    }

    // The texture still holds the last frame; showing it again keeps a moved
    // window from coming up blank on window managers that do not keep contents.
    void PresentAgain() override
    {
        SDL_RenderClear(m_renderer);
        SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
    }

private:
    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture;
};

class SdlDisplay : public DisplayHost {
public:
    std::unique_ptr<DisplayOutput> Open(int width, int height, const char** error) override
    {
        SDL_Window* window = SdlWindowOf(NewestHostWindow());
        if (!window || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            *error = "SDL video is not initialised";
            return nullptr;
        }
        SDL_Renderer* renderer = MakeRenderer(window);
        if (!renderer) {
            *error = SDL_GetError();
            return nullptr;
        }
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture) {
            *error = SDL_GetError();
            SDL_DestroyRenderer(renderer);
            return nullptr;
        }
        // A new texture's contents are undefined; a move before the first
        // frame shows black.
        const std::vector<Uint16> black(static_cast<std::size_t>(width) * height, 0);
        SDL_UpdateTexture(texture, nullptr, black.data(), width * 2);
        return std::make_unique<SdlOutput>(renderer, texture);
    }
};

}  // namespace

DisplayHost& LiveDisplayHost()
{
    static SdlDisplay s_display;
    return s_display;
}
