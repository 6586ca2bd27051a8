// The live window's store: surfaces in memory, and the back buffer shown
// through an SDL renderer as a streaming texture. Private to sdl/.
//
// Threads: the thread that runs SDL video.
#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "vorgfx/surface_store.h"

// A store whose back buffer is width x height, shown through renderer, which
// it takes over (and destroys with itself, or at once when it fails). NULL,
// with *error saying why, when the texture cannot be made.
std::unique_ptr<SurfaceStore> OpenSdlStore(SDL_Renderer* renderer, int width, int height, std::string* error);
