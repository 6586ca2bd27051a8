#include <string>

#include "demo.h"
#include "pages.h"
#include "text_mode_file.h"
#include "textstyle.h"

void RenderPage(IDirectDrawSurface7* target, const char* fileName, int page, int linesPerPage)
{
    TextModeFile file(fileName);
    std::string line;

    // Once the text has ended every further line is empty, so reading stops
    // there: a blank line draws nothing.
    const long long skip = static_cast<long long>(page) * linesPerPage;
    for (long long i = 0; i < skip && file.ReadLine(line); ++i) {
    }

    TextStyle style;
    style.Set("Verdana", 10, 0xFABA0E, 0x000000, 0, 0, 0, 0);
    HDC dc = g_gfx->GetDC(target);
    for (int i = 0; i < linesPerPage && file.ReadLine(line); ++i)
        style.Draw(line.c_str(), dc, 20, 20 + 16 * i);
    g_gfx->ReleaseDC(target, dc);
}
