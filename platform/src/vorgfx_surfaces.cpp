/*
 * Makes, frees, clears and locks 16-bit pixel surfaces held in ordinary memory. CreateSurface
 * hands out a bare pointer while the display's map keeps ownership under that same pointer, so
 * ReleaseSurface frees a surface by erasing its key. Lock publishes a surface's memory through
 * LockedMem and LockedPitch.
 */
#include <algorithm>
#include <memory>

#include "device_context.h"
#include "vorgfx.h"
#include "vorgfx_display.h"

std::unique_ptr<IDirectDrawSurface7> NewSurface(int width, int height)
{
    if (width <= 0 || height <= 0 || width > MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE) {
        return nullptr;
    }
    auto surface = std::make_unique<IDirectDrawSurface7>();
    surface->width = width;
    surface->height = height;
    // In bytes, at two per pixel: a surface 640 wide has a pitch of 1280. The pixel vector below
    // is counted in pixels instead.
    surface->pitch = width * 2;
    surface->pixels.assign(static_cast<std::size_t>(width) * height, 0);
    return surface;
}

int VorGFX::CreateSurface(WORD width, WORD height, IDirectDrawSurface7** surface)
{
    if (!surface) {
        return -1;
    }
    std::unique_ptr<IDirectDrawSurface7> made = NewSurface(width, height);
    *surface = made.get();
    if (!made) {
        return -1;
    }
    // std::move is only a cast here, so made.get() still reads the pointer whichever argument is
    // evaluated first.
    m_display->surfaces.emplace(made.get(), std::move(made));
    return 0;
}

// Only surfaces this object made are freed: the back buffer and foreign or
// already released pointers are refused.
int VorGFX::ReleaseSurface(IDirectDrawSurface7* surface)
{
    return m_display->surfaces.erase(surface) == 1 ? 0 : -1;
}

void VorGFX::ClearSurf(DWORD colour, IDirectDrawSurface7* surface)
{
    if (surface) {
        // Only the low 16 bits count: 0x12345678 fills with 0x5678.
        std::fill(surface->pixels.begin(), surface->pixels.end(), static_cast<std::uint16_t>(colour));
    }
}

void VorGFX::Lock(IDirectDrawSurface7* surface)
{
    if (!surface) {
        LockedMem = nullptr;
        LockedPitch = 0;
        return;
    }
    ++surface->lockCount;
    LockedMem = reinterpret_cast<BYTE*>(surface->pixels.data());
    LockedPitch = surface->pitch;
}

void VorGFX::UnLock(IDirectDrawSurface7* surface)
{
    if (surface && surface->lockCount > 0) {
        --surface->lockCount;
    }
}

HDC VorGFX::GetDC(IDirectDrawSurface7* surface)
{
    return surface ? NewDeviceContext(surface) : nullptr;
}

void VorGFX::ReleaseDC(IDirectDrawSurface7*, HDC dc)
{
    if (dc) {
        DeleteDeviceContext(dc);
    }
}
