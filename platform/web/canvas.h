// The page's 640 x 480 canvas, where every frame the page shows is drawn.
// The page's one thread.
#pragma once

#include <windows.h>

// Draws width x height RGB565 pixels, rows pitch bytes apart, onto the canvas.
void ShowOnCanvas(const BYTE* pixels, LONG pitch, int width, int height);
