#include "crossfade.h"

#include "surfaces.h"

// One channel of the blend, truncated toward zero; only the low 8 bits count.
static BYTE Mix(BYTE to, BYTE from, double weight)
{
    return static_cast<BYTE>(static_cast<int>(to * weight + from * (1.0 - weight)));
}

void CrossFade(IDirectDrawSurface7* dst, IDirectDrawSurface7* from, IDirectDrawSurface7* to, double weight)
{
    // Cleared once so that pixels black in both pages need no write.
    g_gfx->ClearSurf(0, dst);

    // Each Lock replaces LockedMem and LockedPitch: keep each surface's own.
    g_gfx->Lock(from);
    BYTE* const fromMem = g_gfx->LockedMem;
    const LONG fromPitch = g_gfx->LockedPitch;
    g_gfx->Lock(to);
    BYTE* const toMem = g_gfx->LockedMem;
    const LONG toPitch = g_gfx->LockedPitch;
    g_gfx->Lock(dst);
    BYTE* const dstMem = g_gfx->LockedMem;
    const LONG dstPitch = g_gfx->LockedPitch;

    if (fromMem != nullptr && toMem != nullptr && dstMem != nullptr) {
        for (int y = 0; y < TEXT_H; y++) {
            for (int x = 0; x < TEXT_W; x++) {
                const WORD px = static_cast<WORD>(x);
                const WORD py = static_cast<WORD>(y);
                BYTE tr, tg, tb, fr, fg, fb;
                g_gfx->GetPixel16(px, py, &tr, &tg, &tb, toMem, toPitch);
                g_gfx->GetPixel16(px, py, &fr, &fg, &fb, fromMem, fromPitch);
                if ((tr | tg | tb | fr | fg | fb) == 0)
                    continue;
                g_gfx->PutPixel16(px, py, Mix(tr, fr, weight), Mix(tg, fg, weight), Mix(tb, fb, weight), dstMem,
                                  dstPitch);
            }
        }
    }

    g_gfx->UnLock(dst);
    g_gfx->UnLock(to);
    g_gfx->UnLock(from);
}
