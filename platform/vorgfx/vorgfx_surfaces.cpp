// Surfaces: making and releasing them, clearing, locking and device contexts.
#include <algorithm>
#include <cassert>
#include <memory>

#include "gdi/device_context.h"
#include "vorgfx.h"
#include "vorgfx_display.h"

namespace {

// As many as DirectDraw lets the program hold at once.
[[maybe_unused]] constexpr int MAX_LOCKED_SURFACES = 3;

}  // namespace

std::unique_ptr<IDirectDrawSurface7> NewSurface(int width, int height)
{
    if (width <= 0 || height <= 0 || width > MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE)
        return nullptr;
    auto surface = std::make_unique<IDirectDrawSurface7>();
    surface->width = width;
    surface->height = height;
    // Rows are packed without padding: 640 pixels give a pitch of 1280 bytes. ClearSurf relies on
    // this when it fills the pixels as one run.
    surface->pitch = width * 2;
    surface->pixels.assign(static_cast<std::size_t>(width) * height, 0);
    return surface;
}

// Takes ownership, so the surface is deleted as the call ends, after its contexts have been
// detached. The other order would leave them pointing at freed memory.
void FreeSurface(std::unique_ptr<IDirectDrawSurface7> surface)
{
    if (surface)
        DetachDeviceContexts(surface.get());
}

int VorGFX::CreateSurface(WORD width, WORD height, IDirectDrawSurface7** surface)
{
    if (!surface)
        return -1;
    std::unique_ptr<IDirectDrawSurface7> made = NewSurface(width, height);
    *surface = made.get();
    if (!made)
        return -1;
    // std::move is only a cast, so made.get() still gives the address for the key, and ownership
    // passes inside emplace. The caller's pointer is borrowed and stays valid until
    // ReleaseSurface.
    m_display->surfaces.emplace(made.get(), std::move(made));
    return 0;
}

// Only surfaces this object made are freed: the back buffer and foreign or
// already released pointers are refused.
int VorGFX::ReleaseSurface(IDirectDrawSurface7* surface)
{
    auto found = m_display->surfaces.find(surface);
    if (found == m_display->surfaces.end())
        return -1;
    assert(!surface->locked && "a locked surface is released");
    // The map entry keeps its key with an empty pointer until the erase, which then has nothing
    // left to delete.
    FreeSurface(std::move(found->second));
    m_display->surfaces.erase(found);
    return 0;
}

void VorGFX::ClearSurf(DWORD colour, IDirectDrawSurface7* surface)
{
    if (!surface)
        return;
    assert(!surface->locked && "a locked surface is cleared");
    // Only the low 16 bits of the colour are stored: 0x1F800 fills with 0xF800.
    std::fill(surface->pixels.begin(), surface->pixels.end(), static_cast<std::uint16_t>(colour));
}

void VorGFX::Lock(IDirectDrawSurface7* surface)
{
    if (!surface) {
        LockedMem = nullptr;
        LockedPitch = 0;
        return;
    }
    assert(!surface->locked && "a surface is locked twice");
    assert(m_display->lockedSurfaces < MAX_LOCKED_SURFACES && "more than three surfaces are locked");
    // Where NDEBUG removes the asserts, this test keeps a repeated Lock from being counted twice,
    // though the address is still handed out.
    if (!surface->locked) {
        surface->locked = true;
        ++m_display->lockedSurfaces;
    }
    LockedMem = reinterpret_cast<BYTE*>(surface->pixels.data());
    LockedPitch = surface->pitch;
}

void VorGFX::UnLock(IDirectDrawSurface7* surface)
{
    if (!surface)
        return;
    assert(surface->locked && "a surface is unlocked that is not locked");
    // The same holds here: without asserts, an unmatched UnLock leaves the count as it was.
    if (surface->locked) {
        surface->locked = false;
        --m_display->lockedSurfaces;
    }
}

HDC VorGFX::GetDC(IDirectDrawSurface7* surface)
{
    if (!surface)
        return nullptr;
    assert(!surface->locked && "a device context is asked of a locked surface");
    return NewDeviceContext(surface);
}

void VorGFX::ReleaseDC(IDirectDrawSurface7*, HDC dc)
{
    if (dc)
        DeleteDeviceContext(dc);
}
