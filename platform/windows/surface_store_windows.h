// The two stores of the Windows build, each on the program's window, and what
// they share: where a frame goes in the window, and showing the last frame
// again. Both keep RGB565 surfaces in system memory. Private to
// platform/windows.
#pragma once

#include <memory>

#include "vorgfx/frame_placement.h"
#include "vorgfx/surface_store.h"

// A store that shows its frames in the program's window.
class WindowSurfaceStore : public SurfaceStore {
public:
    explicit WindowSurfaceStore(HWND window) : m_window(window) {}

    // Presents the back buffer again, which still holds the frame shown
    // last; before the first, paints the window black.
    void ShowAgain(IDirectDrawSurface7* backBuffer) final;

protected:
    HWND m_window;
    bool m_presented = false;  // set by a present that showed a frame
};

// DirectDraw 7 in windowed mode: a primary surface with a clipper for the
// window and off-screen surfaces in system memory; a present is a blit to the
// window. NULL when DirectDraw is missing or refuses any of it.
std::unique_ptr<SurfaceStore> OpenDirectDrawStore(HWND window);

// GDI: DIB sections, drawn into through a memory device context lent for
// each GetDC and shown by StretchDIBits. Never NULL; a surface GDI refuses is
// NULL from Create.
std::unique_ptr<SurfaceStore> OpenGdiStore(HWND window);

// Where a width x height frame goes in the window's client area (client
// coordinates), by PlaceFrame.
FramePlacement PlaceInClientArea(HWND window, int width, int height);

// Paints the client area black, but for the frame's place.
void PaintAroundFrame(HWND window, const FramePlacement& place);
