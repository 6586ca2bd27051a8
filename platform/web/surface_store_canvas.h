// The page's 640 x 480 canvas, where every frame the page shows is drawn, and
// the store that draws there. Private to web/.
//
// Threads: the page's one thread, which is the program's.
#pragma once

#include <memory>

#include "vorgfx/surface_store.h"

// A store in memory whose presents go to the canvas.
std::unique_ptr<SurfaceStore> OpenCanvasStore();

// Draws width x height RGB565 pixels, rows pitch bytes apart, onto the canvas.
void ShowOnCanvas(const BYTE* pixels, LONG pitch, int width, int height);
