// A device context for measuring text where nothing is shown: it draws into
// a bitmap of its own of one pixel, so it needs no graphics object, display
// or surface. It owns its context and bitmap; one thread, as all GDI here.
#pragma once

#include "bitmap.h"
#include "win32_gdi.h"

class MeasuringContext {
public:
    // A context with the GDI defaults (the stock font selected).
    MeasuringContext();
    // Frees the context; a font still selected into it is not deleted.
    ~MeasuringContext();
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;

    // Valid for the object's life, for every text call.
    HDC Handle() const { return m_dc; }

private:
    GdiBitmap m_bitmap;
    HDC m_dc;
};
