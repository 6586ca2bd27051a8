// The cross-fade's row loop over a vector of lanes, one pixel a lane,
// included by each instruction set's kernel file: the pixels widened as
// rgb565.h widens them, each channel blended as BlendChannel does it, and
// packed back, the pixels a whole vector does not fill left to the plain loop.
//
// An instruction set's Lanes (each kernel file's own, in an anonymous
// namespace) gives WIDTH (the pixels a step); Vec (WIDTH lanes of 32 bits)
// and Doubles (what Mix weighs with); Load (WIDTH pixels, each zero-extended
// to its lane) and Store (WIDTH lanes, each narrowed to its pixel); Set,
// And, Or, ShiftLeft, ShiftRight; SetDoubles; and Mix (to * weight + from *
// rest in double, truncated toward zero, the low 8 bits kept).
#pragma once

#include <cstdint>

#include <rgb565.h>

#include "blend_row.h"

template <typename Lanes>
struct BlendChannels {
    using Vec = typename Lanes::Vec;

    // 8-bit channels by bit replication.
    explicit BlendChannels(Vec pixels)
    {
        const Vec r5 = Lanes::ShiftRight(pixels, RGB565_RED_SHIFT);
        const Vec g6 = Lanes::And(Lanes::ShiftRight(pixels, RGB565_GREEN_SHIFT), Lanes::Set(RGB565_MAX6));
        const Vec b5 = Lanes::And(pixels, Lanes::Set(RGB565_MAX5));
        r = Lanes::Or(Lanes::ShiftLeft(r5, 3), Lanes::ShiftRight(r5, 2));
        g = Lanes::Or(Lanes::ShiftLeft(g6, 2), Lanes::ShiftRight(g6, 4));
        b = Lanes::Or(Lanes::ShiftLeft(b5, 3), Lanes::ShiftRight(b5, 2));
    }

    Vec r, g, b;
};

template <typename Lanes>
void BlendLanes(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight)
{
    using Vec = typename Lanes::Vec;
    const typename Lanes::Doubles w = Lanes::SetDoubles(weight);
    const typename Lanes::Doubles rest = Lanes::SetDoubles(1.0 - weight);
    int i = 0;
    for (; i + Lanes::WIDTH <= n; i += Lanes::WIDTH) {
        const BlendChannels<Lanes> t(Lanes::Load(to + i));
        const BlendChannels<Lanes> f(Lanes::Load(from + i));
        const Vec r = Lanes::Mix(t.r, f.r, w, rest);
        const Vec g = Lanes::Mix(t.g, f.g, w, rest);
        const Vec b = Lanes::Mix(t.b, f.b, w, rest);
        const Vec packed = Lanes::Or(Lanes::Or(Lanes::ShiftLeft(Lanes::ShiftRight(r, 3), RGB565_RED_SHIFT),
                                               Lanes::ShiftLeft(Lanes::ShiftRight(g, 2), RGB565_GREEN_SHIFT)),
                                     Lanes::ShiftRight(b, 3));
        Lanes::Store(dst + i, packed);
    }
    BlendRowScalar(to + i, from + i, dst + i, n - i, weight);
}
