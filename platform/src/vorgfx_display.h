// The state behind one VorGFX object, shared by the files that implement its
// operations. Owned by the object; lives from its constructor to its
// destructor. One thread, like the object.
#pragma once

#include <memory>
#include <unordered_map>

#include "surface.h"

struct SDL_Renderer;
struct SDL_Texture;

// The largest side a surface or a loaded picture may have, in pixels.
constexpr int MAX_SURFACE_SIDE = 16384;

struct VorDisplay {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;  // RGB565 streaming, the back buffer's size
    std::unique_ptr<IDirectDrawSurface7> backBuffer;
    // Every surface CreateSurface made that ReleaseSurface has not yet freed.
    std::unordered_map<IDirectDrawSurface7*, std::unique_ptr<IDirectDrawSurface7>> surfaces;

    // Frees the surfaces first, then the texture and the renderer.
    ~VorDisplay();
};

// A width x height RGB565 surface with every pixel 0, or NULL when a side is
// 0 or over MAX_SURFACE_SIDE.
std::unique_ptr<IDirectDrawSurface7> NewSurface(int width, int height);
