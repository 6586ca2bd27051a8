// The two stores of the Windows build, each on the program's window. Both
// keep RGB565 surfaces in system memory. Private to platform/windows.
#pragma once

#include <memory>

#include "vorgfx/surface_store.h"

// DirectDraw 7 in windowed mode: a primary surface with a clipper for the
// window and off-screen surfaces in system memory; a present is a blit to the
// window. NULL when DirectDraw is missing or refuses any of it.
std::unique_ptr<SurfaceStore> OpenDirectDrawStore(HWND window);

// GDI: DIB sections in memory device contexts, shown by BitBlt. Never NULL;
// a surface GDI refuses is NULL from Create.
std::unique_ptr<SurfaceStore> OpenGdiStore(HWND window);
