/*
 * Keeps the one window and g_gfx that the code under test draws with, and moves 16-bit pixels
 * between surfaces and vectors. The window is opened before g_gfx is built, and both are released
 * in the reverse order. ReadPixels and WritePixels lock through g_gfx, so they work only between a
 * successful start and the stop.
 */
#include "headless_display.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

HWND g_window = nullptr;

}  // namespace

bool OpenHeadlessWindow(WNDPROC proc, const char* title)
{
    // The last argument 0 keeps a value already in the environment, so a caller can still pick
    // other drivers.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = "VorWin";
    RegisterClassExA(&wc);
    g_window = CreateWindowExA(0, "VorWin", title, WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    return g_window != nullptr;
}

HWND HeadlessWindow()
{
    return g_window;
}

bool StartHeadlessGraphics(WNDPROC proc, const char* title)
{
    if (!OpenHeadlessWindow(proc, title))
        return false;
    try {
        g_gfx = new VorGFX(640, 480, 16, 1, 2);
    } catch (const DDInitException&) {
        // The window is open by now, so it has to be closed before failure is reported.
        StopHeadlessGraphics();
        return false;
    }
    return true;
}

void StopHeadlessGraphics()
{
    delete g_gfx;
    g_gfx = nullptr;
    if (g_window != nullptr)
        DestroyWindow(g_window);
    g_window = nullptr;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}
}

std::vector<WORD> ReadPixels(IDirectDrawSurface7* surface, int width, int height)
{
    std::vector<WORD> pixels;
    g_gfx->Lock(surface);
    const BYTE* mem = g_gfx->LockedMem;
    const LONG pitch = g_gfx->LockedPitch;
    if (mem != nullptr) {
        pixels.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; y++) {
            // Rows lie pitch bytes apart, which may be more than width * 2, so each is copied on
            // its own and the padding stays out.
            std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width,
                        mem + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(width) * sizeof(WORD));
        }
    }
    g_gfx->UnLock(surface);
    return pixels;
}

void WritePixels(IDirectDrawSurface7* surface, int width, int height, const std::vector<WORD>& pixels)
{
    g_gfx->Lock(surface);
    if (g_gfx->LockedMem != nullptr) {
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                g_gfx->PutPixel(static_cast<WORD>(x), static_cast<WORD>(y),
                                pixels[static_cast<std::size_t>(y) * width + x], g_gfx->LockedMem, g_gfx->LockedPitch);
            }
        }
    }
    g_gfx->UnLock(surface);
}
