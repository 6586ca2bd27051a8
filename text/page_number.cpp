#include <cstdio>

#include "demo.h"
#include "pages.h"
#include "textstyle.h"

void DrawPageNumber(int page, int pageCount)
{
    TextStyle style;
    style.Set("Courier New", 8, 0x00FF00, 0x000000, 0, 0, 0, 0);

    // "Page: " and two numbers of up to 11 characters each, the slash and
    // the terminator. The page number is widened so that INT_MAX + 1 prints.
    char text[32];
    std::snprintf(text, sizeof text, "Page: %lld/%d", static_cast<long long>(page) + 1, pageCount);

    HDC dc = g_gfx->GetDC(g_gfx->BackBuffer);
    style.Draw(text, dc, 453, 456);
    g_gfx->ReleaseDC(g_gfx->BackBuffer, dc);
}
