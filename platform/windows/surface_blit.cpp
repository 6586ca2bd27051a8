/*
 * Works directly on RGB565 pixels in locked surface memory: solid fills, clipped copies with or
 * without a colour key, and writing a decoded picture. A SurfaceAccess holds a surface's lock for
 * as long as it lives, and its memory must be tested before Row is used. A copy clips first, so an
 * empty result locks nothing, then locks the destination, then reads the source through a second
 * lock or a snapshot, row by row.
 */
#include "surface_blit.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

SurfaceAccess::SurfaceAccess(SurfaceStore& store, IDirectDrawSurface7* surface, const SurfaceInfo& info)
    : width(info.width), height(info.height), m_store(store), m_surface(surface)
{
    // The destructor goes by memory, so it must be null whenever no lock was taken here; otherwise
    // it would end a lock the program holds.
    if (info.locked || info.dc || !store.Lock(surface, &memory, &pitch))
        memory = nullptr;
}

SurfaceAccess::~SurfaceAccess()
{
    if (memory)
        m_store.Unlock(m_surface);
}

std::uint16_t* SurfaceAccess::Row(int y) const
{
    // pitch counts bytes and may exceed width * 2, so the offset is added before the cast to
    // pixels.
    return reinterpret_cast<std::uint16_t*>(memory + static_cast<std::ptrdiff_t>(y) * pitch);
}

RECT WholeSurface()
{
    constexpr LONG farthest = std::numeric_limits<LONG>::max();
    return RECT{0, 0, farthest, farthest};
}

void FillSurface(const SurfaceAccess& access, std::uint16_t value)
{
    for (int y = 0; y < access.height; ++y)
        std::fill_n(access.Row(y), access.width, value);
}

namespace {

// 64-bit, so that rects near the ends of the int range cannot overflow.
struct Span {
    long long left, top, right, bottom;
};

// The result may be empty or inverted, which the caller must test. For rect {-10, 0, 50, 20}, a
// 32x32 source and a 640x480 destination, right is min(50, 22, 640) = 22 and bottom is 20, so
// columns 0 to 21 are written, starting from source column 10.
Span Clip(const RECT& rect, int destWidth, int destHeight, int sourceWidth, int sourceHeight)
{
    Span span;
    span.left = std::max<long long>(rect.left, 0);
    span.top = std::max<long long>(rect.top, 0);
    span.right = std::min<long long>({rect.right, static_cast<long long>(rect.left) + sourceWidth, destWidth});
    span.bottom = std::min<long long>({rect.bottom, static_cast<long long>(rect.top) + sourceHeight, destHeight});
    return span;
}

void CopyRow(const std::uint16_t* in, std::uint16_t* out, std::size_t width, bool skipKey, DWORD low, DWORD high)
{
    if (!skipKey) {
        std::memmove(out, in, width * sizeof *out);
        return;
    }
    // Both ends of the key are inclusive, so low equal to high skips one colour. With low above
    // high every pixel is copied.
    for (std::size_t x = 0; x < width; ++x) {
        if (in[x] < low || in[x] > high)
            out[x] = in[x];
    }
}

}  // namespace

void CopySurfaceRect(SurfaceStore& store, const RECT& rect, IDirectDrawSurface7* dest, const SurfaceInfo& destInfo,
                     IDirectDrawSurface7* source, const SurfaceInfo& sourceInfo, bool keyed)
{
    const Span span = Clip(rect, destInfo.width, destInfo.height, sourceInfo.width, sourceInfo.height);
    if (span.right <= span.left || span.bottom <= span.top)
        return;
    const std::size_t width = static_cast<std::size_t>(span.right - span.left);
    const bool skipKey = keyed && sourceInfo.hasKey;

    SurfaceAccess to(store, dest, destInfo);
    if (!to.memory)
        return;
    // A surface cannot be locked twice: onto itself, copy from a snapshot.
    std::vector<std::uint16_t> snapshot;
    const BYTE* from = nullptr;
    LONG fromPitch = 0;
    std::unique_ptr<SurfaceAccess> other;
    if (dest == source) {
        snapshot.resize(static_cast<std::size_t>(to.width) * to.height);
        for (int y = 0; y < to.height; ++y)
            std::memcpy(&snapshot[static_cast<std::size_t>(y) * to.width], to.Row(y), to.width * sizeof(std::uint16_t));
        from = reinterpret_cast<const BYTE*>(snapshot.data());
        fromPitch = static_cast<LONG>(to.width * sizeof(std::uint16_t));
    } else {
        // If this lock fails, the return still unlocks the destination through its destructor.
        other = std::make_unique<SurfaceAccess>(store, source, sourceInfo);
        if (!other->memory)
            return;
        from = other->memory;
        fromPitch = other->pitch;
    }

    // span.top and span.left are never less than the rect's own, so the source offsets cannot be
    // negative.
    for (long long y = span.top; y < span.bottom; ++y) {
        const auto* in =
            reinterpret_cast<const std::uint16_t*>(from + (y - rect.top) * fromPitch) + (span.left - rect.left);
        std::uint16_t* out = to.Row(static_cast<int>(y)) + span.left;
        CopyRow(in, out, width, skipKey, sourceInfo.keyLow, sourceInfo.keyHigh);
    }
}

void WritePicture(const SurfaceAccess& access, const DecodedPicture& picture)
{
    const int width = std::min(picture.width, access.width);
    const int height = std::min(picture.height, access.height);
    // The picture's stride is its full width, even when fewer pixels of each row are written.
    for (int y = 0; y < height; ++y)
        std::memcpy(access.Row(y), &picture.pixels[static_cast<std::size_t>(y) * picture.width],
                    static_cast<std::size_t>(width) * sizeof(std::uint16_t));
}
