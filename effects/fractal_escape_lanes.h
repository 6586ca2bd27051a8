// The escape loop over several vectors of double lanes at once, included by
// each instruction set's kernel file with its own Lanes type. Every lane
// works on its own pixel and takes the next one of the row as soon as its
// pixel is done, so no lane waits for a slower neighbour, and the vectors'
// work hides one another's latency. Lanes carry floats widened to double;
// every float store of EscapeCount is a round trip through single precision
// here, and the squares that test the escape are the ones the next step
// squares with, as in EscapeCount.
//
// Lanes (each kernel file's own, in an anonymous namespace): WIDTH; Vec;
// Set, Load, Store (WIDTH doubles), Add, Sub, Mul, RoundToFloat, Or, AndNot,
// GreaterEqual, LaneMask (one bit a lane) and LanesOf (all bits of the lanes
// whose bit is set).
#pragma once

#include "fractal.h"

template <typename Lanes, int VECTORS>
void EscapeLanes(const float* xs, const float* ys, int n, int* counts)
{
    using Vec = typename Lanes::Vec;
    constexpr int W = Lanes::WIDTH;
    constexpr int LANES = W * VECTORS;
    // A lane with no pixel left has c = 0, so z stays 0, and a count that
    // never reaches the limit: it never reports done.
    constexpr double IDLE_COUNT = -1e9;

    // Each lane's state, where a finished lane is given its next pixel.
    alignas(64) double cr[LANES], ci[LANES], count[LANES];
    int pixel[LANES];
    int next = 0;
    int busy = 0;
    auto start = [&](int lane) {
        if (next < n) {
            pixel[lane] = next;
            cr[lane] = static_cast<double>(xs[next++]);
            ci[lane] = static_cast<double>(ys[next - 1]);
            count[lane] = 0.0;
            ++busy;
        } else {
            pixel[lane] = -1;
            cr[lane] = ci[lane] = 0.0;
            count[lane] = IDLE_COUNT;
        }
    };
    for (int lane = 0; lane < LANES; ++lane)
        start(lane);

    const Vec two = Lanes::Set(2.0);
    const Vec four = Lanes::Set(4.0);
    const Vec one = Lanes::Set(1.0);
    const Vec limit = Lanes::Set(static_cast<double>(FRACTAL_MAX_ITER));
    Vec vzr[VECTORS], vzi[VECTORS], vzr2[VECTORS], vzi2[VECTORS], vcount[VECTORS];
    for (int v = 0; v < VECTORS; ++v) {
        vzr[v] = vzi[v] = vzr2[v] = vzi2[v] = Lanes::Set(0.0);
        vcount[v] = Lanes::Load(count + v * W);
    }
    while (busy > 0) {
        for (int v = 0; v < VECTORS; ++v) {
            // Square: re = r * r - i * i and im = i * (r * 2), each stored as float.
            const Vec re = Lanes::RoundToFloat(Lanes::Sub(vzr2[v], vzi2[v]));
            const Vec im = Lanes::RoundToFloat(Lanes::Mul(vzi[v], Lanes::Mul(vzr[v], two)));
            // Add c, stored as float.
            vzr[v] = Lanes::RoundToFloat(Lanes::Add(re, Lanes::Load(cr + v * W)));
            vzi[v] = Lanes::RoundToFloat(Lanes::Add(im, Lanes::Load(ci + v * W)));
            vcount[v] = Lanes::Add(vcount[v], one);
            vzr2[v] = Lanes::Mul(vzr[v], vzr[v]);
            vzi2[v] = Lanes::Mul(vzi[v], vzi[v]);
            const Vec escaped = Lanes::GreaterEqual(Lanes::Add(vzr2[v], vzi2[v]), four);
            const int done = Lanes::LaneMask(Lanes::Or(escaped, Lanes::GreaterEqual(vcount[v], limit)));
            if (done == 0)
                continue;
            // Finished lanes report their count and start afresh on the next
            // pixel: z and its squares go to 0, the count to 0 (or to idle).
            const Vec finished = Lanes::LanesOf(done);
            vzr[v] = Lanes::AndNot(finished, vzr[v]);
            vzi[v] = Lanes::AndNot(finished, vzi[v]);
            vzr2[v] = Lanes::AndNot(finished, vzr2[v]);
            vzi2[v] = Lanes::AndNot(finished, vzi2[v]);
            Lanes::Store(count + v * W, vcount[v]);
            for (int lane = 0; lane < W; ++lane) {
                if (!(done & (1 << lane)))
                    continue;
                const int slot = v * W + lane;
                counts[pixel[slot]] = static_cast<int>(count[slot]);
                --busy;
                start(slot);
            }
            vcount[v] = Lanes::Load(count + v * W);
        }
    }
}
