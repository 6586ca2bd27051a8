// Where the graphics object keeps its surfaces and how it shows a frame: all
// that a back end supplies to the graphics class. The class itself is the
// same on every back end (vorgfx*.cpp): it keeps the list of surfaces, makes
// the lock and device-context rules, fills, clips, copies and composes
// pictures. A store gives memory and a pitch, a device context and a
// present; nothing else. When a frame goes and what the back end does
// around it is the video output's business (video_output.h).
//
// The stores: memory (surface_store_memory.h), which the SDL window, a
// capture and the browser's canvas each show in their own way, and
// DirectDraw 7 or GDI DIB sections on Windows.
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

#include <vector>

#include "gdi/drawn_text.h"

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
    // ReleaseDC with the same surface and no longer after it; NULL when the
    // store cannot give one.
    virtual HDC GetDC(IDirectDrawSurface7* surface) = 0;
    virtual void ReleaseDC(IDirectDrawSurface7* surface, HDC dc) = 0;

    // The strings drawn into the surface through its contexts since last
    // asked, where they went; none from a store whose text calls it cannot
    // see (Windows' own GDI).
    virtual std::vector<DrawnText> TakeDrawnText(IDirectDrawSurface7*) { return {}; }

    // Shows backBuffer in the program's window: the frame Flip has just
    // finished. In a client area of the frame's size it covers it, top-left
    // at top-left; in a larger output (a scaled window, full screen, a page)
    // it goes where the rules of frame_placement.h put it, black around it.
    // A store that records rather than shows takes the frame as it is.
    virtual void Present(IDirectDrawSurface7* backBuffer) = 0;

    // Shows the last presented frame again after the window moved; black
    // before the first. backBuffer still holds that frame (the program
    // composes a frame only between presents), so presenting it again is
    // right once one has been presented; a store that keeps the shown frame
    // may show that instead.
    virtual void ShowAgain(IDirectDrawSurface7* backBuffer) = 0;
};
