/*
 * Opens the renderer and streaming texture behind a graphics object and shows its back buffer
 * through them. The constructor builds everything inside a VorDisplay and hands it to m_display
 * only once nothing more can fail. Flip then copies the back buffer into the texture and Present
 * draws that texture over the window, while WindowMoved draws it without copying. Start-up
 * failures go through FailStart, which reports the reason on stderr and throws.
 */
#include <cstdio>
#include <memory>

#include <SDL.h>

#include "testing/display_fault.h"
#include "testing/display_present.h"
#include "vorgfx.h"
#include "vorgfx_display.h"
#include "window_host.h"

namespace {

bool g_failStartForTesting = false;
bool g_skipPresentForTesting = false;

[[noreturn]] void FailStart(const char* why)
{
    std::fprintf(stderr, "VorGFX: the display cannot start: %s\n", why);
    throw DDInitException();
}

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
    // Tried in order of preference: acceleration outranks vsync, so an accelerated renderer
    // without vsync is taken before a software one with it.
    for (Uint32 flags : attempts) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
            return renderer;
        }
    }
    return nullptr;
}

void Present(const VorDisplay& display)
{
    SDL_RenderClear(display.renderer);
    // The null rectangles stretch the whole texture over the whole output.
    SDL_RenderCopy(display.renderer, display.texture, nullptr, nullptr);
    SDL_RenderPresent(display.renderer);
}

}  // namespace

void FailDisplayStartForTesting(bool fail)
{
    g_failStartForTesting = fail;
}

void SkipPresentForTesting(bool skip)
{
    g_skipPresentForTesting = skip;
}

VorDisplay::~VorDisplay()
{
    surfaces.clear();
    backBuffer.reset();
    // Either handle may still be null when the constructor threw part way. The texture goes first,
    // because SDL_DestroyRenderer also frees the renderer's textures and would leave this pointer
    // dangling.
    if (texture) {
        SDL_DestroyTexture(texture);
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
    }
}

VorGFX::VorGFX(WORD width, WORD height, BYTE bpp, WORD, BYTE)
    : BackBuffer(nullptr), LockedMem(nullptr), LockedPitch(0), m_screenX(width), m_screenY(height), m_bpp(bpp),
      m_display(nullptr)
{
    if (g_failStartForTesting) {
        FailStart("start-up failure requested by a test");
    }
    if (bpp != 16) {
        FailStart("only 16 bits per pixel are supported");
    }
    SDL_Window* window = HostWindow();
    if (!window) {
        FailStart("there is no window");
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        FailStart("SDL video is not initialised");
    }

    // Until the release below, the unique_ptr frees whatever has been opened when FailStart
    // throws; ~VorGFX does not run for a constructor that throws.
    auto display = std::make_unique<VorDisplay>();
    display->backBuffer = NewSurface(width, height);
    if (!display->backBuffer) {
        FailStart("the display size is out of range");
    }
    display->renderer = MakeRenderer(window);
    if (!display->renderer) {
        FailStart(SDL_GetError());
    }
    display->texture =
        SDL_CreateTexture(display->renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!display->texture) {
        FailStart(SDL_GetError());
    }

    // BackBuffer only borrows the surface; m_display owns it until the destructor deletes it.
    BackBuffer = display->backBuffer.get();
    m_display = display.release();
}

VorGFX::~VorGFX()
{
    delete m_display;
}

void VorGFX::Flip()
{
    if (g_skipPresentForTesting)
        return;
    const IDirectDrawSurface7& back = *m_display->backBuffer;
    SDL_UpdateTexture(m_display->texture, nullptr, back.pixels.data(), back.pitch);
    Present(*m_display);
}

// The texture still holds the last frame; showing it again keeps a moved
// window from coming up blank on window managers that do not keep contents.
void VorGFX::WindowMoved()
{
    Present(*m_display);
}
