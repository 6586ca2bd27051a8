// The objects behind HGDIOBJ handles: the stock brushes and font, and the
// fonts CreateFontIndirectA makes. Stock objects live for the whole run;
// a made font lives until DeleteObject. One thread.
#pragma once

#include <memory>
#include <unordered_map>

#include <windows.h>

#include "font.h"

struct HGDIOBJ__ {
    enum class Kind { Brush, Font };
    Kind kind = Kind::Font;
    // Brushes only: the colour they paint, or none (the null brush).
    bool paints = false;
    COLORREF colour = 0;
    // Fonts only.
    LOGFONTA logFont = {};
    std::shared_ptr<RealisedFont> realised;  // made at first use
    int selections = 0;                      // device contexts it is selected into
};

// The fonts CreateFontIndirectA made and DeleteObject has not yet freed.
std::unordered_map<HGDIOBJ, std::unique_ptr<HGDIOBJ__>>& MadeObjects();

// The colour a brush paints with; false for the null brush and anything that
// is not a brush.
bool BrushColour(HBRUSH brush, COLORREF* colour);

// The object behind a handle, or NULL when the handle is not a live object.
HGDIOBJ__* LiveObject(HGDIOBJ handle);

// The font to draw with for a live font object, realised on first use; NULL
// for anything else.
RealisedFont* RealisedFontOf(HGDIOBJ handle);
