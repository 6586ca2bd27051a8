/*
 * Each function that takes a handle looks it up by value in one shared set before reading through
 * it. A context also holds one selection count on its font: NewDeviceContext takes it,
 * SelectObject moves it to the next font and DeleteDeviceContext gives it back. DeleteObject
 * refuses a font whose count is above zero, so a change here must keep the counts balanced.
 */
#include "device_context.h"

#include <unordered_set>

#include "objects.h"

std::unordered_set<HDC>& LiveDeviceContexts()
{
    static std::unordered_set<HDC> s_live;
    return s_live;
}

HDC NewDeviceContext(GdiBitmap* bitmap)
{
    HDC dc = new HDC__;
    dc->bitmap = bitmap;
    dc->font = GetStockObject(SYSTEM_FONT);
    LiveObject(dc->font)->selections++;
    LiveDeviceContexts().insert(dc);
    return dc;
}

void DeleteDeviceContext(HDC dc)
{
    if (LiveDeviceContexts().erase(dc) == 0)
        return;
    if (HGDIOBJ__* font = LiveObject(dc->font))
        font->selections--;
    delete dc;
}

HDC__* LiveDeviceContext(HDC dc)
{
    return LiveDeviceContexts().count(dc) ? dc : nullptr;
}

int WINAPI GetDeviceCaps(HDC dc, int index)
{
    if (!LiveDeviceContext(dc))
        return 0;
    return index == LOGPIXELSX || index == LOGPIXELSY ? 96 : 0;
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object)
{
    HDC__* context = LiveDeviceContext(dc);
    HGDIOBJ__* font = LiveObject(object);
    if (!context || !font || font->kind != HGDIOBJ__::Kind::Font)
        return nullptr;
    HGDIOBJ previous = context->font;
    // Selecting the font already in place lowers and raises the same count, so a count of 1 ends
    // at 1.
    if (HGDIOBJ__* old = LiveObject(previous))
        old->selections--;
    font->selections++;
    context->font = object;
    return previous;
}

static COLORREF ReplaceColour(HDC dc, COLORREF HDC__::*field, COLORREF colour)
{
    HDC__* context = LiveDeviceContext(dc);
    if (!context)
        return CLR_INVALID;
    const COLORREF previous = context->*field;
    context->*field = colour;
    return previous;
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour)
{
    return ReplaceColour(dc, &HDC__::bkColour, colour);
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour)
{
    return ReplaceColour(dc, &HDC__::textColour, colour);
}
