/*
 * Makes fonts and marked surfaces for the GDI tests, and draws or measures text through a device
 * context held only for the call. DrawText and Extent keep one order: take the context, select a
 * new font, use it, put the previous font back, delete the new one and release the context.
 * Rendered frees its surface and returns plain pixels, so two drawings can be compared directly.
 */
#include "gdi_fixture.h"

#include <cstring>

HFONT MakeFont(const FontRequest& request)
{
    LOGFONTA lf = {};
    lf.lfHeight = request.height;
    lf.lfWeight = request.weight;
    lf.lfItalic = request.italic;
    lf.lfUnderline = request.underline;
    lf.lfStrikeOut = request.strikeOut;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = request.pitchAndFamily;
    // The copy stops one short of the field, so a longer name is cut and the zeroed structure
    // still ends it.
    std::strncpy(lf.lfFaceName, request.face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

IDirectDrawSurface7* GdiTest::MarkedSurface(int width, int height)
{
    IDirectDrawSurface7* surface = MakeSurface(static_cast<WORD>(width), static_cast<WORD>(height));
    m_gfx->ClearSurf(MARKER, surface);
    return surface;
}

void GdiTest::DrawText(IDirectDrawSurface7* surface, const FontRequest& font, const char* text, int n, int x, int y,
                       COLORREF textColour, COLORREF bkColour, UINT options, const RECT* rect)
{
    HDC dc = m_gfx->GetDC(surface);
    HFONT made = MakeFont(font);
    HGDIOBJ previous = SelectObject(dc, made);
    SetTextColor(dc, textColour);
    SetBkColor(dc, bkColour);
    EXPECT_TRUE(ExtTextOutA(dc, x, y, options, rect, text, static_cast<UINT>(n), nullptr));
    // A font cannot be deleted while it is selected, so the previous one goes back first.
    SelectObject(dc, previous);
    DeleteObject(made);
    m_gfx->ReleaseDC(surface, dc);
}

SIZE GdiTest::Extent(const FontRequest& font, const char* text, int n)
{
    IDirectDrawSurface7* surface = MakeSurface(8, 8);
    HDC dc = m_gfx->GetDC(surface);
    HFONT made = MakeFont(font);
    HGDIOBJ previous = SelectObject(dc, made);
    // No real extent is negative, so a size the call left unwritten would show.
    SIZE size = {-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, text, n, &size));
    SelectObject(dc, previous);
    DeleteObject(made);
    m_gfx->ReleaseDC(surface, dc);
    m_gfx->ReleaseSurface(surface);
    return size;
}

std::vector<std::uint16_t> GdiTest::Rendered(int width, int height, const FontRequest& font, const std::string& text,
                                             int x, int y)
{
    IDirectDrawSurface7* surface = MarkedSurface(width, height);
    DrawText(surface, font, text.data(), static_cast<int>(text.size()), x, y);
    std::vector<std::uint16_t> pixels = Pixels(surface, width, height);
    m_gfx->ReleaseSurface(surface);
    return pixels;
}
