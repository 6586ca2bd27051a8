#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "surface.h"
#include "vorgfx.h"

namespace {

// The part of rect that the source covers and the destination holds, in
// destination coordinates; empty when right <= left or bottom <= top.
// 64-bit so that rects near the ends of the int range cannot overflow.
struct Span {
    std::int64_t left, top, right, bottom;
};

Span ClipToSurfaces(const RECT& rect, const IDirectDrawSurface7& dest, const IDirectDrawSurface7& source)
{
    Span span;
    span.left = std::max<std::int64_t>(rect.left, 0);
    span.top = std::max<std::int64_t>(rect.top, 0);
    span.right = std::min<std::int64_t>({rect.right, std::int64_t{rect.left} + source.width, dest.width});
    span.bottom = std::min<std::int64_t>({rect.bottom, std::int64_t{rect.top} + source.height, dest.height});
    return span;
}

void CopyRect(const RECT& rect, IDirectDrawSurface7* dest, IDirectDrawSurface7* source, bool keyed)
{
    if (!dest || !source) {
        return;
    }
    assert(!dest->locked && !source->locked && "a locked surface is blitted");
    const Span span = ClipToSurfaces(rect, *dest, *source);
    if (span.right <= span.left || span.bottom <= span.top) {
        return;
    }
    // A surface copied onto itself at an offset would read what it has just
    // written; copy from a snapshot instead.
    std::vector<std::uint16_t> snapshot;
    const std::uint16_t* from = source->pixels.data();
    if (dest == source) {
        snapshot = source->pixels;
        from = snapshot.data();
    }
    const int sourceStride = source->pitch / 2;
    const int destStride = dest->pitch / 2;
    const std::size_t width = static_cast<std::size_t>(span.right - span.left);
    const bool skipKey = keyed && source->hasKey;
    const DWORD low = source->keyLow;
    const DWORD high = source->keyHigh;

    for (std::int64_t y = span.top; y < span.bottom; ++y) {
        const std::uint16_t* in = from + (y - rect.top) * sourceStride + (span.left - rect.left);
        std::uint16_t* out = dest->pixels.data() + y * destStride + span.left;
        if (!skipKey) {
            std::memcpy(out, in, width * sizeof *out);
            continue;
        }
        for (std::size_t x = 0; x < width; ++x) {
            if (in[x] < low || in[x] > high) {
                out[x] = in[x];
            }
        }
    }
}

RECT Whole()
{
    constexpr LONG far = std::numeric_limits<LONG>::max();
    return RECT{0, 0, far, far};
}

}  // namespace

RECT VorGFX::Rect(int left, int top, int right, int bottom)
{
    return RECT{left, top, right, bottom};
}

void VorGFX::Blt(IDirectDrawSurface7* dest, IDirectDrawSurface7* source)
{
    CopyRect(Whole(), dest, source, false);
}

void VorGFX::Blt(RECT rect, IDirectDrawSurface7* dest, IDirectDrawSurface7* source)
{
    CopyRect(rect, dest, source, false);
}

void VorGFX::SetColorKey(DWORD low, DWORD high, IDirectDrawSurface7* surface)
{
    if (surface) {
        surface->keyLow = low;
        surface->keyHigh = high;
        surface->hasKey = true;
    }
}

void VorGFX::BltKey(RECT rect, IDirectDrawSurface7* dest, IDirectDrawSurface7* source)
{
    CopyRect(rect, dest, source, true);
}
