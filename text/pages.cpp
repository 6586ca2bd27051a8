#include "pages.h"

#include <cstdio>
#include <string>

#include "surfaces.h"
#include "text_mode_file.h"
#include "textstyle.h"

void RenderPage(IDirectDrawSurface7* target, const char* fileName, int page, int linesPerPage)
{
    TextModeFile file(fileName);
    std::string line;

    // Once the text has ended every further line is empty, so reading stops
    // there: a blank line draws nothing.
    const long long skip = static_cast<long long>(page) * linesPerPage;
    for (long long i = 0; i < skip && file.ReadLine(line); ++i) {}

    TextStyle style;
    style.Set("Verdana", 10, 0xFABA0E, 0x000000, 0, 0, 0, 0);
    HDC dc = g_gfx->GetDC(target);
    for (int i = 0; i < linesPerPage && file.ReadLine(line); ++i)
        style.Draw(line.c_str(), dc, 20, 20 + 16 * i);
    g_gfx->ReleaseDC(target, dc);
}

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
