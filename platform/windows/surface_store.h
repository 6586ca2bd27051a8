// Where the graphics object keeps its surfaces and how it shows a frame on
// Windows: DirectDraw 7 in windowed mode (surface_store_ddraw.cpp), or GDI
// DIB sections when DirectDraw cannot start (surface_store_gdi.cpp).
//
// Every surface is RGB565 memory in system memory, handed to the program as
// an IDirectDrawSurface7 pointer. In DirectDraw it is the real surface; under
// GDI it names the store's own record and is never called through. The
// graphics object checks every pointer against the surfaces it made before a
// store sees it, so a store is only given its own live surfaces.
//
// Threads: the program's one thread, like VorGFX.
#pragma once

#include <windows.h>

#include <ddraw.h>

#include <memory>

// The largest side a surface or a loaded picture may have, in pixels.
constexpr int MAX_SURFACE_SIDE = 16384;

class SurfaceStore {
public:
    virtual ~SurfaceStore() = default;

    // A width x height surface, every pixel 0; NULL when it cannot be made.
    virtual IDirectDrawSurface7* Create(int width, int height) = 0;
    virtual void Destroy(IDirectDrawSurface7* surface) = 0;

    // The surface's memory until Unlock; false (and nothing held) on failure.
    virtual bool Lock(IDirectDrawSurface7* surface, BYTE** memory, LONG* pitch) = 0;
    virtual void Unlock(IDirectDrawSurface7* surface) = 0;

    // A device context drawing into the surface, NULL on failure; the surface
    // is neither locked nor given another context until ReleaseDC.
    virtual HDC GetDC(IDirectDrawSurface7* surface) = 0;
    virtual void ReleaseDC(IDirectDrawSurface7* surface, HDC dc) = 0;

    // Shows the surface in the window's client area, its top-left at the
    // area's top-left.
    virtual void Present(IDirectDrawSurface7* surface) = 0;
};

// DirectDraw 7 on window: a primary surface with a clipper for the window
// and off-screen surfaces in system memory. NULL when DirectDraw is missing
// or refuses any of it.
std::unique_ptr<SurfaceStore> OpenDirectDrawStore(HWND window);

// GDI on window: DIB sections in memory device contexts, shown by BitBlt.
std::unique_ptr<SurfaceStore> OpenGdiStore(HWND window);
