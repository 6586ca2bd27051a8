/*
 * Keeps each surface's pixels in ordinary process memory: locking hands out their address, device
 * contexts are made directly on the bitmap, and strings drawn through them wait on the surface
 * until they are taken.
 */
#include "surface_store_memory.h"

#include "gdi/device_context.h"

IDirectDrawSurface7* MemoryStore::Create(int width, int height)
{
    auto* surface = new IDirectDrawSurface7;
    surface->width = width;
    surface->height = height;
    surface->pitch = width * 2;
    surface->pixels.assign(static_cast<std::size_t>(width) * height, 0);
    return surface;
}

void MemoryStore::Destroy(IDirectDrawSurface7* surface)
{
    delete surface;
}

bool MemoryStore::Lock(IDirectDrawSurface7* surface, BYTE** memory, LONG* pitch)
{
    *memory = reinterpret_cast<BYTE*>(surface->pixels.data());
    *pitch = surface->pitch;
    return true;
}

void MemoryStore::Unlock(IDirectDrawSurface7*)
{
}

HDC MemoryStore::GetDC(IDirectDrawSurface7* surface)
{
    return NewDeviceContext(surface);
}

void MemoryStore::ReleaseDC(IDirectDrawSurface7*, HDC dc)
{
    DeleteDeviceContext(dc);
}

std::vector<DrawnText> MemoryStore::TakeDrawnText(IDirectDrawSurface7* surface)
{
    std::vector<DrawnText> drawn = std::move(surface->drawnText);
    // A moved-from vector has unspecified contents, so this clear guarantees that the next call
    // starts from an empty list.
    surface->drawnText.clear();
    return drawn;
}
