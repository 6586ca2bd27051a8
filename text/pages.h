// The readme's pages and the page indicator.
#pragma once

#include <ddraw.h>
#include <windows.h>

#include <vector>

#include "readme_text.h"

// Where a page's lines start: x in the page, and the first line's y and the
// step to the next, in pixels.
const int PAGE_LINE_X = 20;
const int PAGE_LINE_Y = 20;
const int PAGE_LINE_STEP = 16;

// Draws page `page` (from 0) of the text file, linesPerPage lines of it,
// into target at x = PAGE_LINE_X, y = PAGE_LINE_Y + PAGE_LINE_STEP i, in
// amber 10-point Verdana. Does not clear target. A file that cannot be read
// gives a blank page.
void RenderPage(IDirectDrawSurface7* target, const char* fileName, int page, int linesPerPage);

// How RenderPage draws one line (up to its first NUL, as it does): the
// pixel just past its right edge in the page, and the offsets of the bytes
// (or, in a wide line, of the UTF-16 units) the font has no glyph for, which
// show as its missing glyph.
struct PageLineLook {
    long long right = 0;
    std::vector<int> withoutGlyph;
};

// Measures line on dc, which nothing is drawn on, in RenderPage's font.
PageLineLook LookAtPageLine(HDC dc, const ReadmeLine& line);

// Draws "Page: <page + 1>/<pageCount>" in green 8-point Courier New on a
// black box at (453, 456) of g_gfx's back buffer.
void DrawPageNumber(int page, int pageCount);
