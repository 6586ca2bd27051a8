/*
 * Fills a surface from a row-major pixel vector within one Lock and UnLock pair; the vector must
 * hold at least width * height entries.
 */
#include "display_fixture.h"

void WritePixels(IDirectDrawSurface7* surface, int width, int height, const std::vector<WORD>& pixels)
{
    g_gfx->Lock(surface);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            g_gfx->PutPixel(static_cast<WORD>(x), static_cast<WORD>(y), pixels[static_cast<size_t>(y) * width + x],
                            g_gfx->LockedMem, g_gfx->LockedPitch);
        }
    }
    g_gfx->UnLock(surface);
}
