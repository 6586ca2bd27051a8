// The live store: surfaces in memory, and the back buffer shown through an
// SDL renderer, as a streaming texture drawn over the whole window.
//
// A renderer that draws with the GPU is used where there is one. OpenGL drawn
// by the processor (Mesa's llvmpipe and the like, as under Xvfb or in a
// virtual machine) costs several times more than SDL's own software renderer,
// so that one is used there, and where the machine has no GPU at all OpenGL
// is not even tried. The texture has the back buffer's RGB565 format
// where the renderer takes it as it is; otherwise it has the renderer's own
// format and the back buffer is widened straight into it, so that no frame is
// converted twice. Where presenting does not wait for the display, Flip
// waits for the next refresh itself, so frames never come faster than the
// display shows them. The frame fills the window where the window has its
// size; a larger window (scaled, or full screen) shows it at the largest
// whole multiple that fits, centred on black.
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include <SDL.h>

#include <rgb565.h>

#include "backend/backend.h"
#include "surface_store_memory.h"
#include "win32/host_sdl.h"
#include "win32/scaling.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int FALLBACK_REFRESH_HZ = 60;
// Presents measured before deciding whether vsync really waits.
constexpr int VSYNC_PROBE_FRAMES = 30;

// True for OpenGL that the processor draws: asked of the renderer's own
// context, which SDL makes current when the renderer is made.
bool DrawsInSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int GL_RENDERER = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
    if (!name)
        return false;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, software))
            return true;
    return false;
}

SDL_Renderer* MakeSoftwareRenderer(SDL_Window* window)
{
    // The window's own framebuffer (X11 shared memory), not one emulated
    // through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The GPU with vsync where there is one; else SDL's software renderer. The
// dummy and offscreen drivers are never chosen here: they come only from
// SDL_VIDEODRIVER. SDL_RENDER_DRIVER, when set, is obeyed.
SDL_Renderer* MakeRenderer(SDL_Window* window)
{
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER))
        return SDL_CreateRenderer(window, -1, 0);
    if (!MayHaveGpu())
        return MakeSoftwareRenderer(window);
    for (Uint32 flags :
         {Uint32{SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC}, Uint32{SDL_RENDERER_ACCELERATED}}) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
            if (!DrawsInSoftware(renderer))
                return renderer;
            SDL_DestroyRenderer(renderer);
            break;
        }
    }
    return MakeSoftwareRenderer(window);
}

// RGB565 when the renderer takes it; else the first 32-bit format it takes
// that the back buffer can be widened into.
Uint32 TextureFormat(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        return SDL_PIXELFORMAT_RGB565;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB565)
            return SDL_PIXELFORMAT_RGB565;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB888 || info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888)
            return info.texture_formats[i];
    return SDL_PIXELFORMAT_RGB565;
}

class SdlStore : public MemoryStore {
public:
    // Starts black: a new texture's contents are undefined, and a move
    // before the first frame shows what the texture holds.
    SdlStore(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, Uint32 format, int width, int height)
        : m_window(window), m_renderer(renderer), m_texture(texture), m_format(format), m_width(width), m_height(height)
    {
        SDL_RendererInfo info;
        m_vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        m_period = RefreshPeriod();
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
        Pace();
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

    Clock::duration RefreshPeriod() const
    {
        SDL_DisplayMode mode;
        const int hz = SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate
                                                                                               : FALLBACK_REFRESH_HZ;
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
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

    // Without vsync, or with a vsync that lets presents through faster than
    // half the refresh period on average, waits for the next refresh; a frame
    // that came late starts the count afresh rather than hurrying the next.
    void Pace()
    {
        const Clock::time_point now = Clock::now();
        if (m_vsync && m_probed < VSYNC_PROBE_FRAMES) {
            if (m_probed++ == 0)
                m_probeStart = now;
            else if (m_probed == VSYNC_PROBE_FRAMES)
                m_vsync = now - m_probeStart >= (VSYNC_PROBE_FRAMES - 1) * m_period / 2;
            return;
        }
        if (m_vsync)
            return;
        m_next += m_period;
        if (m_next < now - m_period || m_next > now + 2 * m_period)
            m_next = now + m_period;
        std::this_thread::sleep_until(m_next);
    }

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture;
    Uint32 m_format;
    int m_width;
    int m_height;
    bool m_smooth = false;
    bool m_vsync = false;
    int m_probed = 0;
    Clock::time_point m_probeStart;
    Clock::duration m_period;
    Clock::time_point m_next = Clock::now();
};

class SdlDisplay : public Display {
public:
    std::unique_ptr<SurfaceStore> OpenStore(HostWindow* hostWindow, int width, int height, std::string* error) override
    {
        SDL_Window* window = SdlWindowOf(hostWindow);
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            *error = "SDL video is not initialised";
            return nullptr;
        }
        SDL_Renderer* renderer = MakeRenderer(window);
        if (!renderer) {
            *error = SDL_GetError();
            return nullptr;
        }
        const Uint32 format = TextureFormat(renderer);
        SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture) {
            *error = SDL_GetError();
            SDL_DestroyRenderer(renderer);
            return nullptr;
        }
        return std::make_unique<SdlStore>(window, renderer, texture, format, width, height);
    }
};

}  // namespace

Display& LiveDisplay()
{
    static SdlDisplay s_display;
    return s_display;
}
