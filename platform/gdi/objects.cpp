/*
 * A handle is the address of its object: stock objects are members of one static, made fonts are
 * owned by a map keyed by that address. LiveObject compares the handle with these addresses
 * without reading through it, and the functions that use an object's contents ask it first. The
 * selection counts kept by the device contexts decide when DeleteObject may free a font.
 */
#include "objects.h"

#include <unordered_map>

namespace {

HGDIOBJ__ MakeBrush(bool paints, COLORREF colour)
{
    HGDIOBJ__ brush;
    brush.kind = HGDIOBJ__::Kind::Brush;
    brush.paints = paints;
    brush.colour = colour;
    return brush;
}

// The font a fresh device context draws with: a bold 16-pixel sans-serif,
// about the size of the Windows system font.
HGDIOBJ__ MakeSystemFont()
{
    HGDIOBJ__ font;
    font.logFont.lfHeight = 16;
    font.logFont.lfWeight = FW_BOLD;
    font.logFont.lfCharSet = DEFAULT_CHARSET;
    font.logFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    return font;
}

struct StockObjects {
    HGDIOBJ__ whiteBrush = MakeBrush(true, RGB(255, 255, 255));
    HGDIOBJ__ blackBrush = MakeBrush(true, RGB(0, 0, 0));
    HGDIOBJ__ nullBrush = MakeBrush(false, 0);
    HGDIOBJ__ systemFont = MakeSystemFont();
};

StockObjects& Stock()
{
    static StockObjects s_stock;
    return s_stock;
}

}  // namespace

// Every made object is a font: the stock brushes are the only brushes.
std::unordered_map<HGDIOBJ, std::unique_ptr<HGDIOBJ__>>& MadeObjects()
{
    static std::unordered_map<HGDIOBJ, std::unique_ptr<HGDIOBJ__>> s_made;
    return s_made;
}

HGDIOBJ__* LiveObject(HGDIOBJ handle)
{
    StockObjects& stock = Stock();
    if (handle == &stock.whiteBrush || handle == &stock.blackBrush || handle == &stock.nullBrush ||
        handle == &stock.systemFont)
        return handle;
    return MadeObjects().count(handle) ? handle : nullptr;
}

bool BrushColour(HBRUSH brush, COLORREF* colour)
{
    const HGDIOBJ__* object = LiveObject(brush);
    // The null brush fails here as well, and on failure the caller's colour is left as it was.
    if (!object || object->kind != HGDIOBJ__::Kind::Brush || !object->paints)
        return false;
    *colour = object->colour;
    return true;
}

RealisedFont* RealisedFontOf(HGDIOBJ handle)
{
    HGDIOBJ__* object = LiveObject(handle);
    if (!object || object->kind != HGDIOBJ__::Kind::Font)
        return nullptr;
    // The object keeps its share of the realised font, so the plain pointer returned stays valid
    // until the font object is deleted.
    if (!object->realised)
        object->realised = RealiseFont(object->logFont);
    return object->realised.get();
}

HGDIOBJ WINAPI GetStockObject(int index)
{
    StockObjects& stock = Stock();
    switch (index) {
    case WHITE_BRUSH:
        return &stock.whiteBrush;
    case BLACK_BRUSH:
        return &stock.blackBrush;
    case NULL_BRUSH:
        return &stock.nullBrush;
    case SYSTEM_FONT:
        return &stock.systemFont;
    default:
        return nullptr;
    }
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lf)
{
    if (!lf)
        return nullptr;
    auto font = std::make_unique<HGDIOBJ__>();
    font->logFont = *lf;
    // Taken before the move empties the pointer. The object itself stays where it is on the heap,
    // so the handle holds even when the map grows.
    HGDIOBJ handle = font.get();
    MadeObjects().emplace(handle, std::move(font));
    return handle;
}

BOOL WINAPI DeleteObject(HGDIOBJ handle)
{
    auto& made = MadeObjects();
    auto found = made.find(handle);
    // Stock objects are not in the map, so deleting one fails here, as does deleting a font that
    // is still selected into a context.
    if (found == made.end() || found->second->selections > 0)
        return FALSE;
    made.erase(found);
    return TRUE;
}
