// The escape loop over several vectors of double lanes at once, included by
// each instruction set's kernel file with its own Lanes type, so that the
// work of one vector hides the latency of the next. Lanes carry floats
// widened to double; every float store of EscapeCount is a round trip
// through single precision here.
//
// Lanes (each kernel file's own, in an anonymous namespace): WIDTH; Vec;
// Zero, Set, Load (WIDTH floats, widened), Add, Sub, Mul, RoundToFloat, And,
// AndNot, GreaterEqual, AnyLane, StoreCounts (WIDTH ints, truncated).
#pragma once

#include "fractal.h"

template <typename Lanes, int VECTORS>
void EscapeRowLanes(const float* xs, float y, int n, int* counts)
{
    using Vec = typename Lanes::Vec;
    constexpr int GROUP = Lanes::WIDTH * VECTORS;
    const Vec ci = Lanes::Set(static_cast<double>(y));
    const Vec two = Lanes::Set(2.0);
    const Vec four = Lanes::Set(4.0);
    const Vec one = Lanes::Set(1.0);
    float padded[GROUP];
    int groupCounts[GROUP];
    for (int start = 0; start < n; start += GROUP) {
        const int take = n - start < GROUP ? n - start : GROUP;
        for (int i = 0; i < GROUP; ++i)
            padded[i] = i < take ? xs[start + i] : 0.0f;
        Vec cr[VECTORS], zr[VECTORS], zi[VECTORS], count[VECTORS], active[VECTORS];
        for (int v = 0; v < VECTORS; ++v) {
            cr[v] = Lanes::Load(padded + v * Lanes::WIDTH);
            zr[v] = Lanes::Zero();
            zi[v] = Lanes::Zero();
            count[v] = Lanes::Zero();
            active[v] = Lanes::GreaterEqual(one, Lanes::Zero());  // all lanes
        }
        for (int iteration = 1;; ++iteration) {
            bool any = false;
            for (int v = 0; v < VECTORS; ++v) {
                // Square: re = r * r - i * i and im = i * (r * 2), each stored as float.
                const Vec re = Lanes::RoundToFloat(Lanes::Sub(Lanes::Mul(zr[v], zr[v]), Lanes::Mul(zi[v], zi[v])));
                const Vec im = Lanes::RoundToFloat(Lanes::Mul(zi[v], Lanes::Mul(zr[v], two)));
                // Add c, stored as float.
                zr[v] = Lanes::RoundToFloat(Lanes::Add(re, cr[v]));
                zi[v] = Lanes::RoundToFloat(Lanes::Add(im, ci));
                count[v] = Lanes::Add(count[v], Lanes::And(active[v], one));
                const Vec magnitude = Lanes::Add(Lanes::Mul(zr[v], zr[v]), Lanes::Mul(zi[v], zi[v]));
                active[v] = Lanes::AndNot(Lanes::GreaterEqual(magnitude, four), active[v]);
                any = any || Lanes::AnyLane(active[v]);
            }
            if (!any || iteration == FRACTAL_MAX_ITER)
                break;
        }
        for (int v = 0; v < VECTORS; ++v)
            Lanes::StoreCounts(count[v], groupCounts + v * Lanes::WIDTH);
        for (int i = 0; i < take; ++i)
            counts[start + i] = groupCounts[i];
    }
}
