// The escape loop over several vectors of double lanes at once, included by
// each instruction set's kernel file with its own Lanes type. Every lane
// works on its own pixel and takes the next one of the row as soon as its
// pixel is done, so no lane waits for a slower neighbour, and the vectors'
// work hides one another's latency. Lanes carry floats widened to double;
// every float store of EscapeCount is a round trip through single precision
// here, and the squares that test the escape are the ones the next step
// squares with, as in EscapeCount. A pixel's count is the steps taken since
// it started, and the limit is checked against each vector's earliest end
// in plain integers, so a step's vector work is only the arithmetic and the
// escape test.
//
// Lanes (each kernel file's own, in an anonymous namespace): WIDTH; Vec;
// Set, Load (WIDTH doubles), Add, Sub, Mul, RoundToFloat, AndNot,
// GreaterEqual, LaneMask (one bit a lane) and LanesOf (all bits of the lanes
// whose bit is set).
#pragma once

#include <climits>

#include "fractal.h"

template <typename Lanes, int VECTORS>
void EscapeLanes(const float* xs, const float* ys, int n, int* counts)
{
    using Vec = typename Lanes::Vec;
    constexpr int W = Lanes::WIDTH;
    constexpr int LANES = W * VECTORS;
    // A lane with no pixel left has c = 0, so z stays 0: it never escapes,
    // and it has no end.
    constexpr long long NEVER = LLONG_MAX;

    // Each lane's state, where a finished lane is given its next pixel: its
    // point, and the step before its first.
    alignas(64) double cr[LANES], ci[LANES];
    int pixel[LANES];
    long long begin[LANES];
    long long step = 0;
    int next = 0;
    int busy = 0;
    auto start = [&](int lane) {
        if (next < n) {
            pixel[lane] = next;
            cr[lane] = static_cast<double>(xs[next]);
            ci[lane] = static_cast<double>(ys[next++]);
            begin[lane] = step;
            ++busy;
        } else {
            pixel[lane] = -1;
            cr[lane] = ci[lane] = 0.0;
            begin[lane] = NEVER;
        }
    };
    // The step at which the first of vector v's lanes reaches the limit.
    long long end[VECTORS];
    auto firstEnd = [&](int v) {
        long long first = NEVER;
        for (int lane = v * W; lane < (v + 1) * W; ++lane) {
            if (begin[lane] != NEVER && begin[lane] + FRACTAL_MAX_ITER < first)
                first = begin[lane] + FRACTAL_MAX_ITER;
        }
        return first;
    };
    for (int lane = 0; lane < LANES; ++lane)
        start(lane);
    for (int v = 0; v < VECTORS; ++v)
        end[v] = firstEnd(v);

    const Vec two = Lanes::Set(2.0);
    const Vec four = Lanes::Set(4.0);
    Vec vzr[VECTORS], vzi[VECTORS], vzr2[VECTORS], vzi2[VECTORS];
    for (int v = 0; v < VECTORS; ++v)
        vzr[v] = vzi[v] = vzr2[v] = vzi2[v] = Lanes::Set(0.0);
    while (busy > 0) {
        ++step;
        for (int v = 0; v < VECTORS; ++v) {
            // Square: re = r * r - i * i and im = i * (r * 2), each stored as float.
            const Vec re = Lanes::RoundToFloat(Lanes::Sub(vzr2[v], vzi2[v]));
            const Vec im = Lanes::RoundToFloat(Lanes::Mul(vzi[v], Lanes::Mul(vzr[v], two)));
            // Add c, stored as float.
            vzr[v] = Lanes::RoundToFloat(Lanes::Add(re, Lanes::Load(cr + v * W)));
            vzi[v] = Lanes::RoundToFloat(Lanes::Add(im, Lanes::Load(ci + v * W)));
            vzr2[v] = Lanes::Mul(vzr[v], vzr[v]);
            vzi2[v] = Lanes::Mul(vzi[v], vzi[v]);
            int done = Lanes::LaneMask(Lanes::GreaterEqual(Lanes::Add(vzr2[v], vzi2[v]), four));
            // At the limit a lane is done whether or not it escaped.
            if (step == end[v]) {
                for (int lane = 0; lane < W; ++lane) {
                    if (step - begin[v * W + lane] == FRACTAL_MAX_ITER)
                        done |= 1 << lane;
                }
            }
            if (done == 0)
                continue;
            // Finished lanes report their count and start afresh on the next
            // pixel: z and its squares go to 0.
            const Vec finished = Lanes::LanesOf(done);
            vzr[v] = Lanes::AndNot(finished, vzr[v]);
            vzi[v] = Lanes::AndNot(finished, vzi[v]);
            vzr2[v] = Lanes::AndNot(finished, vzr2[v]);
            vzi2[v] = Lanes::AndNot(finished, vzi2[v]);
            for (int lane = 0; lane < W; ++lane) {
                if (!(done & (1 << lane)))
                    continue;
                const int slot = v * W + lane;
                counts[pixel[slot]] = static_cast<int>(step - begin[slot]);
                --busy;
                start(slot);
            }
            end[v] = firstEnd(v);
        }
    }
}
