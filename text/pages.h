// The readme's pages and the page indicator.
#pragma once

#include <ddraw.h>

// Draws page `page` (from 0) of the text file, linesPerPage lines of it,
// into target at x = 20, y = 20 + 16 i, in amber 10-point Verdana. Does not
// clear target. A file that cannot be read gives a blank page.
void RenderPage(IDirectDrawSurface7* target, const char* fileName, int page, int linesPerPage);

// Draws "Page: <page + 1>/<pageCount>" in green 8-point Courier New on a
// black box at (453, 456) of g_gfx's back buffer.
void DrawPageNumber(int page, int pageCount);
