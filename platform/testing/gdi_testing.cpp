/*
 * Reports how many GDI objects are live from the sizes of the layer's own collections, and which
 * file a realised font uses.
 */
#include "gdi/device_context.h"
#include "gdi/objects.h"
#include "testing/gdi_counters.h"
#include "testing/gdi_fonts.h"

int LiveFontObjectsForTesting()
{
    return static_cast<int>(MadeObjects().size());
}

int LiveDeviceContextsForTesting()
{
    return static_cast<int>(LiveDeviceContexts().size());
}

std::string FontFileForTesting(HFONT font)
{
    RealisedFont* realised = RealisedFontOf(font);
    return realised ? realised->file : std::string();
}
