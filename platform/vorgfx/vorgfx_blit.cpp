// The pixel work the graphics object does itself, on memory its store lends
// for the length of one call: fills, and plain and keyed copies.
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "vorgfx.h"
#include "vorgfx_surfaces.h"

SurfaceAccess::SurfaceAccess(SurfaceStore& store, IDirectDrawSurface7* surface, const SurfaceRecord& record)
    : width(record.width), height(record.height), m_store(store), m_surface(surface)
{
    if (!record.Idle() || !store.Lock(surface, &memory, &pitch))
        memory = nullptr;
}

SurfaceAccess::~SurfaceAccess()
{
    if (memory)
        m_store.Unlock(m_surface);
}

std::uint16_t* SurfaceAccess::Row(int y) const
{
    return reinterpret_cast<std::uint16_t*>(memory + static_cast<std::ptrdiff_t>(y) * pitch);
}

namespace {

// The part of rect that the source covers and the destination holds, in
// destination coordinates; empty when right <= left or bottom <= top. 64-bit,
// so that rects near the ends of the int range cannot overflow.
struct Span {
    long long left, top, right, bottom;
};

Span Clip(const RECT& rect, const SurfaceRecord& dest, const SurfaceRecord& source)
{
    Span span;
    span.left = std::max<long long>(rect.left, 0);
    span.top = std::max<long long>(rect.top, 0);
    span.right = std::min<long long>({rect.right, static_cast<long long>(rect.left) + source.width, dest.width});
    span.bottom = std::min<long long>({rect.bottom, static_cast<long long>(rect.top) + source.height, dest.height});
    return span;
}

void CopyRow(const std::uint16_t* in, std::uint16_t* out, std::size_t width, bool skipKey, DWORD low, DWORD high)
{
    // No 16-bit pixel lies in an empty key or one that starts past 0xFFFF.
    if (!skipKey || low > 0xFFFFu || low > high) {
        std::memcpy(out, in, width * sizeof *out);
        return;
    }
    // In 16 bits, the range as one unsigned comparison and the choice as a
    // mask, so that the compiler widens the loop to eight pixels a step. The
    // comparison as a minimum: written with >, the web's compiler widens the
    // lanes to 32 bits to compare them.
    const auto first = static_cast<std::uint16_t>(low);
    const auto span = static_cast<std::uint16_t>(std::min<DWORD>(high, 0xFFFFu) - low);
    for (std::size_t x = 0; x < width; ++x) {
        const std::uint16_t value = in[x];
        const auto offset = static_cast<std::uint16_t>(value - first);
        const auto keep = static_cast<std::uint16_t>(std::min(offset, span) == offset ? 0u : 0xFFFFu);
        out[x] = static_cast<std::uint16_t>((value & keep) | (out[x] & ~keep));
    }
}

// Copies source into rect of dest, the source's top-left at rect's top-left,
// clipped to rect and to both surfaces; keyed skips the source pixels inside
// the source's colour key.
void CopyRect(VorSurfaces& surfaces, const RECT& rect, IDirectDrawSurface7* dest, IDirectDrawSurface7* source,
              bool keyed)
{
    SurfaceRecord* to = surfaces.Find(dest);
    const SurfaceRecord* from = surfaces.Find(source);
    if (!to || !from)
        return;
    const Span span = Clip(rect, *to, *from);
    if (span.right <= span.left || span.bottom <= span.top)
        return;

    SurfaceAccess destAccess(*surfaces.store, dest, *to);
    if (!destAccess.memory)
        return;
    // A surface cannot be locked twice: copied onto itself, it is read from
    // a snapshot of what it was.
    std::vector<std::uint16_t> snapshot;
    const BYTE* in = nullptr;
    LONG inPitch = 0;
    std::unique_ptr<SurfaceAccess> sourceAccess;
    if (dest == source) {
        const std::size_t rowBytes = static_cast<std::size_t>(to->width) * sizeof(std::uint16_t);
        snapshot.resize(static_cast<std::size_t>(to->width) * to->height);
        for (int y = 0; y < to->height; ++y)
            std::memcpy(&snapshot[static_cast<std::size_t>(y) * to->width], destAccess.Row(y), rowBytes);
        in = reinterpret_cast<const BYTE*>(snapshot.data());
        inPitch = static_cast<LONG>(rowBytes);
    } else {
        sourceAccess = std::make_unique<SurfaceAccess>(*surfaces.store, source, *from);
        if (!sourceAccess->memory)
            return;
        in = sourceAccess->memory;
        inPitch = sourceAccess->pitch;
    }

    // A plain copy covers what was there; a keyed one only where its text
    // lands. A span that is not empty lies in both surfaces, so every
    // coordinate here fits an int.
    const TextArea copied{static_cast<int>(span.left), static_cast<int>(span.top), static_cast<int>(span.right),
                          static_cast<int>(span.bottom)};
    const TextArea read{static_cast<int>(span.left - rect.left), static_cast<int>(span.top - rect.top),
                        static_cast<int>(span.right - rect.left), static_cast<int>(span.bottom - rect.top)};
    if (!keyed)
        EraseText(to->text, copied);
    CopyText(from->text, read, copied.left - read.left, copied.top - read.top, to->text);

    const std::size_t width = static_cast<std::size_t>(span.right - span.left);
    const bool skipKey = keyed && from->hasKey;
    for (long long y = span.top; y < span.bottom; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint16_t*>(in + (y - rect.top) * inPitch) + (span.left - rect.left);
        CopyRow(row, destAccess.Row(static_cast<int>(y)) + span.left, width, skipKey, from->keyLow, from->keyHigh);
    }
}

// A rectangle that reaches past any surface: the whole source, from the
// destination's top-left.
RECT WholeSurface()
{
    constexpr LONG farthest = std::numeric_limits<LONG>::max();
    return RECT{0, 0, farthest, farthest};
}

}  // namespace

void VorGFX::ClearSurf(DWORD colour, IDirectDrawSurface7* surface)
{
    SurfaceRecord* record = m_surfaces->Find(surface);
    if (!record)
        return;
    SurfaceAccess access(*m_surfaces->store, surface, *record);
    if (!access.memory)
        return;
    for (int y = 0; y < access.height; ++y)
        std::fill_n(access.Row(y), access.width, static_cast<std::uint16_t>(colour));
    record->text.clear();
}

void VorGFX::Blt(IDirectDrawSurface7* dest, IDirectDrawSurface7* source)
{
    CopyRect(*m_surfaces, WholeSurface(), dest, source, false);
}

void VorGFX::Blt(RECT rect, IDirectDrawSurface7* dest, IDirectDrawSurface7* source)
{
    CopyRect(*m_surfaces, rect, dest, source, false);
}

void VorGFX::BltKey(RECT rect, IDirectDrawSurface7* dest, IDirectDrawSurface7* source)
{
    CopyRect(*m_surfaces, rect, dest, source, true);
}
