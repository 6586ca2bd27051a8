// The state behind one VorGFX object, shared by the files that implement its
// operations. Owned by the object; lives from its constructor to its
// destructor. One thread, like the object.
#pragma once

#include <memory>
#include <unordered_map>

#include "display.h"
#include "surface.h"

struct VorDisplay {
    std::unique_ptr<IDirectDrawSurface7> backBuffer;
    // Every surface CreateSurface made that ReleaseSurface has not yet freed.
    std::unordered_map<IDirectDrawSurface7*, std::unique_ptr<IDirectDrawSurface7>> surfaces;
    std::unique_ptr<DisplayOutput> output;
    int lockedSurfaces = 0;

    // Frees the surfaces, leaving no device context pointing into them, then
    // the output.
    ~VorDisplay();
};

// A width x height RGB565 surface with every pixel 0, or NULL when a side is
// 0 or over MAX_SURFACE_SIDE.
std::unique_ptr<IDirectDrawSurface7> NewSurface(int width, int height);

// Makes the surface's device contexts fail from now on, then frees it.
void FreeSurface(std::unique_ptr<IDirectDrawSurface7> surface);
