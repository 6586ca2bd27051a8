// The frame the page shows, 640 x 480, and the store that shows it. The
// frame is kept whole in memory, as RGBA, and what changed of it goes to the
// page's view (program_side.js). Private to web/.
//
// Threads: the program's one thread.
#pragma once

#include <memory>

#include "vorgfx/surface_store.h"

// A store in memory whose presents go to the canvas.
std::unique_ptr<SurfaceStore> OpenCanvasStore();

// Shows width x height RGB565 pixels, rows pitch bytes apart.
void ShowOnCanvas(const BYTE* pixels, LONG pitch, int width, int height);

// Shows the frame all in one colour, 0 to 255 each.
void FillCanvas(int red, int green, int blue);
