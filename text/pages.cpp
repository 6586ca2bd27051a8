/*
 * Draws one page of a readme line by line, measures a line without drawing it, and paints the page
 * indicator on the back buffer. RenderPage and LookAtPageLine both choose between a line's UTF-16
 * text and its bytes by its wide flag, and both take their font from PageStyle, so the
 * measurements match the drawing. The two drawing functions reach their surfaces through g_gfx,
 * which has to be set before they are called.
 */
#include "pages.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "surfaces.h"
#include "readme_text.h"
#include "textstyle.h"

namespace {

TextStyle PageStyle()
{
    TextStyle style;
    style.Set("Verdana", 10, 0xFABA0E, 0x000000, 0, 0, 0, 0);
    return style;
}

}  // namespace

void RenderPage(IDirectDrawSurface7* target, const char* fileName, int page, int linesPerPage)
{
    ReadmeFile file(fileName);
    ReadmeLine line;

    // Once the text has ended every further line is empty, so reading stops
    // there: a blank line draws nothing.
    const long long skip = static_cast<long long>(page) * linesPerPage;
    // The file is opened afresh on each call, so earlier pages are read and dropped: page 2 at 19
    // lines a page skips 38 lines.
    for (long long i = 0; i < skip && file.ReadLine(line); ++i) {}

    const TextStyle style = PageStyle();
    HDC dc = g_gfx->GetDC(target);
    for (int i = 0; i < linesPerPage && file.ReadLine(line); ++i) {
        const int y = PAGE_LINE_Y + PAGE_LINE_STEP * i;
        // Chosen line by line, because a UTF-8 readme can still hold a line that fails to decode.
        if (line.wide)
            style.Draw(line.text.c_str(), dc, PAGE_LINE_X, y);
        else
            style.Draw(line.bytes.c_str(), dc, PAGE_LINE_X, y);
    }
    g_gfx->ReleaseDC(target, dc);
}

namespace {

// Overloaded on the character type so that the template LookAt reaches the ANSI or the wide GDI
// call.
BOOL Measure(HDC dc, const char* text, int n, SIZE* extent)
{
    return GetTextExtentPoint32A(dc, text, n, extent);
}

BOOL Measure(HDC dc, const WCHAR* text, int n, SIZE* extent)
{
    return GetTextExtentPoint32W(dc, text, n, extent);
}

DWORD Glyphs(HDC dc, const char* text, int n, WORD* glyphs)
{
    return GetGlyphIndicesA(dc, text, n, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
}

DWORD Glyphs(HDC dc, const WCHAR* text, int n, WORD* glyphs)
{
    return GetGlyphIndicesW(dc, text, n, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
}

template <typename Char>
PageLineLook LookAt(HDC dc, const Char* line)
{
    const int n = static_cast<int>(std::min<std::size_t>(std::char_traits<Char>::length(line), INT_MAX));
    HFONT font = PageStyle().MakeFont(dc);
    HGDIOBJ previous = SelectObject(dc, font);

    PageLineLook look;
    SIZE extent = {};
    Measure(dc, line, n, &extent);
    look.right = static_cast<long long>(PAGE_LINE_X) + extent.cx;
    std::vector<WORD> glyphs(static_cast<std::size_t>(n));
    // GDI marks a character the font lacks with 0xFFFF. When the call fails, withoutGlyph stays
    // empty.
    if (Glyphs(dc, line, n, glyphs.data()) != GDI_ERROR) {
        for (int i = 0; i < n; ++i)
            if (glyphs[static_cast<std::size_t>(i)] == 0xFFFF)
                look.withoutGlyph.push_back(i);
    }

    SelectObject(dc, previous);
    DeleteObject(font);
    return look;
}

}  // namespace

PageLineLook LookAtPageLine(HDC dc, const ReadmeLine& line)
{
    return line.wide ? LookAt(dc, line.text.c_str()) : LookAt(dc, line.bytes.c_str());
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
