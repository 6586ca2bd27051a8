// Where the graphics object keeps its surfaces and how it shows a frame: all
// that a back end supplies to the graphics class. The class itself is the
// same on every back end (vorgfx*.cpp): it keeps the list of surfaces, makes
// the lock and device-context rules, fills, clips, copies and composes
// pictures. A store gives memory and a pitch, a device context and a present.
//
// The stores: memory shown through SDL or recorded by a capture on Linux
// (surface_store_memory.h), DirectDraw 7 or GDI DIB sections on Windows.
//
// Surfaces are RGB565 and reach the program as IDirectDrawSurface7 pointers
// that only the store that made them looks behind. The graphics object checks
// every pointer against the surfaces it made before a store sees it, and
// keeps the rules, so a store is only ever given its own live surfaces, never
// asked to lock a surface twice or one that lends a device context, nor to
// lend a second context of a surface, and never asked to present a surface
// that is locked or lends a context.
//
// Threads: the program's one thread, like VorGFX.
#pragma once

#include <windows.h>

#include <ddraw.h>

#include <memory>
#include <string>

// The largest side a surface or a loaded picture may have, in pixels.
constexpr int MAX_SURFACE_SIDE = 16384;

class SurfaceStore {
public:
    // Runs after every surface of the store has been destroyed.
    virtual ~SurfaceStore() = default;

    // A width x height surface (each 1 to MAX_SURFACE_SIDE), every pixel 0;
    // NULL when it cannot be made.
    virtual IDirectDrawSurface7* Create(int width, int height) = 0;

    // Frees a surface that is neither locked nor lending a device context.
    virtual void Destroy(IDirectDrawSurface7* surface) = 0;

    // The surface's pixels until Unlock: *memory its top-left pixel, *pitch
    // the bytes from one row to the next (at least 2 * width). false, with
    // nothing held, when the store cannot lock it now.
    virtual bool Lock(IDirectDrawSurface7* surface, BYTE** memory, LONG* pitch) = 0;
    virtual void Unlock(IDirectDrawSurface7* surface) = 0;

    // A device context whose GDI calls draw into the surface, valid until
    // ReleaseDC with the same surface; NULL when the store cannot give one.
    virtual HDC GetDC(IDirectDrawSurface7* surface) = 0;
    virtual void ReleaseDC(IDirectDrawSurface7* surface, HDC dc) = 0;

    // Shows backBuffer in the program's window, its top-left at the client
    // area's top-left: the frame Flip has just finished. A store may wait
    // here for the display's next refresh.
    virtual void Present(IDirectDrawSurface7* backBuffer) = 0;

    // Shows the last presented frame again after the window moved; black
    // before the first. backBuffer still holds that frame (the program
    // composes a frame only between presents), so presenting it again is
    // always right; a store that keeps the shown frame may show that instead.
    virtual void ShowAgain(IDirectDrawSurface7* backBuffer) = 0;
};

// Opens the store of a graphics object whose back buffer is width x height,
// in the program's window, which is already shown. NULL, with *error saying
// why, when the display cannot start. Each build supplies it: on Linux the
// chosen back end's display (backend/backend.cpp), on Windows DirectDraw or,
// when that cannot start, GDI (windows/surface_store_windows.cpp).
std::unique_ptr<SurfaceStore> OpenSurfaceStore(int width, int height, std::string* error);
