#include "fractal.h"
#include "pack_color.h"

#include "demo.h"

DWORD PackColorForBpp(BYTE r, BYTE g, BYTE b, BYTE bpp)
{
    // The components are masked to the field widths, not scaled.
    switch (bpp) {
    case 15:
        return 1024u * (r % 32u) + 32u * (g % 32u) + (b % 32u);
    case 16:
        return 2048u * (r % 32u) + 32u * (g % 64u) + (b % 32u);
    default:
        return 65536u * r + 256u * g + b;
    }
}

DWORD PackColor(BYTE r, BYTE g, BYTE b)
{
    return PackColorForBpp(r, g, b, g_gfx->GetBpp());
}
