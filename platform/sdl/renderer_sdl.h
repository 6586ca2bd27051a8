// Which SDL renderer shows the program's frames, and in which texture format.
// Private to sdl/.
//
// A renderer that draws with the GPU is used where there is one. OpenGL drawn
// by the processor (Mesa's llvmpipe and the like, as under Xvfb or in a
// virtual machine) costs several times more than SDL's own software renderer,
// so that one is used there, and where the machine has no GPU at all OpenGL
// is not even tried.
//
// Threads: the thread that runs SDL video.
#pragma once

#include <SDL.h>

// Whether the machine may have a GPU to draw with: a render node under
// /dev/dri, and no SDL_RENDER_DRIVER asking for "software". Without one,
// OpenGL would be drawn by the processor, dearer than SDL's software
// renderer, and loading it alone costs a large part of the start.
bool MayHaveGpu();

// The GPU with vsync where there is one; else SDL's software renderer. The
// dummy and offscreen drivers are never chosen here: they come only from
// SDL_VIDEODRIVER. SDL_RENDER_DRIVER, when set, is obeyed. NULL, with SDL's
// error set, when none can be made.
SDL_Renderer* MakeRenderer(SDL_Window* window);

// RGB565 when the renderer takes it, so that the back buffer goes up as it
// is; else the first 32-bit format it takes that the back buffer can be
// widened into.
Uint32 TextureFormat(SDL_Renderer* renderer);
