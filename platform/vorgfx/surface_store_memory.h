// The store every back end but Windows' builds on: surfaces in the process's
// own memory, drawn into by the platform's own GDI. The back ends differ only
// in how a frame is shown, which each adds (sdl/surface_store_sdl.cpp, the
// window on the screen; capture/capture_video.cpp, a capture's recording;
// web/surface_store_canvas.cpp, the page's canvas).
//
// Threads: the program's one thread, like VorGFX.
#pragma once

#include "gdi/bitmap.h"
#include "surface_store.h"

// What an IDirectDrawSurface7 is in these stores: a bitmap that the GDI's
// device contexts draw into.
struct IDirectDrawSurface7 : GdiBitmap {};

class MemoryStore : public SurfaceStore {
public:
    // Never NULL for a valid size: memory is the only limit, and running out
    // of it ends the process as anywhere else.
    IDirectDrawSurface7* Create(int width, int height) override;
    void Destroy(IDirectDrawSurface7* surface) override;

    // Always succeeds: the memory is the surface's own. The pitch is
    // 2 * width.
    bool Lock(IDirectDrawSurface7* surface, BYTE** memory, LONG* pitch) override;
    void Unlock(IDirectDrawSurface7* surface) override;

    // A context of the platform's GDI (gdi/device_context.h) on the bitmap.
    HDC GetDC(IDirectDrawSurface7* surface) override;
    void ReleaseDC(IDirectDrawSurface7* surface, HDC dc) override;

    // What the platform's GDI drew into the bitmap.
    std::vector<DrawnText> TakeDrawnText(IDirectDrawSurface7* surface) override;
};
