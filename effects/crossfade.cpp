#include "crossfade.h"

#include <cstddef>
#include <cstdint>

#include "blend_row.h"
#include "surfaces.h"

// The 16-bit display's rows in one call each.
static void BlendRows(BYTE* dstMem, LONG dstPitch, BYTE* fromMem, LONG fromPitch, BYTE* toMem, LONG toPitch,
                      double weight)
{
    const BlendRowKernel blendRow = BestBlendKernel();
    for (int y = 0; y < TEXT_H; y++) {
        blendRow(reinterpret_cast<const std::uint16_t*>(toMem + static_cast<std::ptrdiff_t>(y) * toPitch),
                 reinterpret_cast<const std::uint16_t*>(fromMem + static_cast<std::ptrdiff_t>(y) * fromPitch),
                 reinterpret_cast<std::uint16_t*>(dstMem + static_cast<std::ptrdiff_t>(y) * dstPitch), TEXT_W, weight);
    }
}

void CrossFade(IDirectDrawSurface7* dst, IDirectDrawSurface7* from, IDirectDrawSurface7* to, double weight)
{
    // Cleared first, so that a page that cannot be locked leaves dst black
    // rather than holding whatever it held before.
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

    if (fromMem != nullptr && toMem != nullptr && dstMem != nullptr)
        BlendRows(dstMem, dstPitch, fromMem, fromPitch, toMem, toPitch, weight);

    g_gfx->UnLock(dst);
    g_gfx->UnLock(to);
    g_gfx->UnLock(from);
}
