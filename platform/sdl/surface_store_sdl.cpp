// The texture has the back buffer's RGB565 format where the renderer takes it
// as it is; otherwise it has the renderer's own format and the back buffer is
// widened straight into it, so that no frame is converted twice. The frame
// fills the window where the window has its size; a larger output (a scaled
// window, full screen) shows it where PlaceFrame puts it, black around it.
#include "surface_store_sdl.h"

#include <cstdint>

#include <rgb565.h>

#include "renderer_sdl.h"
#include "vorgfx/frame_placement.h"
#include "vorgfx/surface_store_memory.h"

namespace {

class SdlStore : public MemoryStore {
public:
    // Starts black: a new texture's contents are undefined, and a move
    // before the first frame shows what the texture holds.
    SdlStore(SDL_Renderer* renderer, SDL_Texture* texture, Uint32 format, int width, int height)
        : m_renderer(renderer), m_texture(texture), m_format(format), m_width(width), m_height(height)
    {
        SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeNearest);
        GdiBitmap black;
        black.width = width;
        black.height = height;
        black.pitch = width * 2;
        black.pixels.assign(static_cast<std::size_t>(width) * height, 0);
        Upload(black);
    }

    ~SdlStore() override
    {
        SDL_DestroyTexture(m_texture);
        SDL_DestroyRenderer(m_renderer);
    }

    void Present(IDirectDrawSurface7* backBuffer) override
    {
        Upload(*backBuffer);
        Show();
    }

    // The texture still holds the last frame; showing it again keeps a moved
    // window from coming up blank on window managers that do not keep contents.
    void ShowAgain(IDirectDrawSurface7*) override { Show(); }

private:
    void Show()
    {
        int outputWidth = m_width;
        int outputHeight = m_height;
        SDL_GetRendererOutputSize(m_renderer, &outputWidth, &outputHeight);
        const FramePlacement place = PlaceFrame(m_width, m_height, outputWidth, outputHeight);
        if (place.width != outputWidth || place.height != outputHeight) {
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_renderer);
        }
        if (place.smooth != m_smooth) {
            m_smooth = place.smooth;
            SDL_SetTextureScaleMode(m_texture, m_smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        }
        const SDL_Rect target{place.x, place.y, place.width, place.height};
        SDL_RenderCopy(m_renderer, m_texture, nullptr, &target);
        SDL_RenderPresent(m_renderer);
    }

    // Where the texture is 32-bit, each RGB565 pixel is widened into it.
    void Upload(const GdiBitmap& backBuffer)
    {
        if (m_format == SDL_PIXELFORMAT_RGB565) {
            SDL_UpdateTexture(m_texture, nullptr, backBuffer.pixels.data(), backBuffer.pitch);
            return;
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(m_texture, nullptr, &pixels, &pitch) != 0)
            return;
        for (int y = 0; y < backBuffer.height; ++y) {
            const std::uint16_t* in = backBuffer.pixels.data() + static_cast<std::size_t>(y) * (backBuffer.pitch / 2);
            auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * pitch);
            for (int x = 0; x < backBuffer.width; ++x)
                out[x] = Rgb565ToArgb(in[x]);
        }
        SDL_UnlockTexture(m_texture);
    }

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture;
    Uint32 m_format;
    int m_width;
    int m_height;
    bool m_smooth = false;
};

}  // namespace

std::unique_ptr<SurfaceStore> OpenSdlStore(SDL_Renderer* renderer, int width, int height, std::string* error)
{
    const Uint32 format = TextureFormat(renderer);
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) {
        *error = SDL_GetError();
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return std::make_unique<SdlStore>(renderer, texture, format, width, height);
}
