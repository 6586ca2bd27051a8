// The escape loop over several vectors of lanes at once, included by each
// instruction set's kernel file. Every lane works on its own pixel and takes
// the next one of the row as soon as its pixel is done, so no lane waits for
// a slower neighbour, and the vectors' work hides one another's latency. A
// pixel's count is the steps taken since it started, and the limit is
// checked against each vector's earliest end in plain integers, so a step's
// vector work is only the arithmetic and the escape test.
//
// A stepper holds one vector's z and does the arithmetic of a step on it:
// WIDTH; Coordinate (float or double, what the points are held in); Clear()
// (z = 0 in every lane), Step(cr, ci) (one step with WIDTH points; returns
// a bit a lane that escaped) and Restart(mask) (z = 0 in the lanes of mask).
// Two steppers are built here from an instruction set's Lanes (each kernel
// file's own, in an anonymous namespace):
// - DoubleStepper: Lanes of doubles (WIDTH; Vec; Set, Load, Add, Sub, Mul,
//   RoundToFloat, AndNot, GreaterEqual, LaneMask (one bit a lane) and
//   LanesOf (all bits of the lanes whose bit is set));
// - FloatStepper: twice as many float lanes, with two vectors of doubles for
//   the squares (those and FloatVec; SetFloats, LoadFloats, AddFloats, MulFloats, AndNotFloats,
//   FloatLanesOf; WidenLow, WidenHigh (two float lanes as doubles) and
//   Narrow (two double vectors as one of floats)).
#pragma once

#include <climits>

#include "fractal_escape.h"

// Floats widened to double, as EscapeCount works: every float store of it
// is a round trip through single precision here, and the squares that test
// the escape are the ones the next step squares with.
template <typename Lanes>
struct DoubleStepper {
    static constexpr int WIDTH = Lanes::WIDTH;
    using Coordinate = double;
    using Vec = typename Lanes::Vec;

    void Clear() { zr = zi = zr2 = zi2 = Lanes::Set(0.0); }

    int Step(const double* cr, const double* ci)
    {
        // Square: re = r * r - i * i and im = i * (r * 2), each stored as float.
        const Vec re = Lanes::RoundToFloat(Lanes::Sub(zr2, zi2));
        const Vec im = Lanes::RoundToFloat(Lanes::Mul(zi, Lanes::Mul(zr, Lanes::Set(2.0))));
        // Add c, stored as float.
        zr = Lanes::RoundToFloat(Lanes::Add(re, Lanes::Load(cr)));
        zi = Lanes::RoundToFloat(Lanes::Add(im, Lanes::Load(ci)));
        zr2 = Lanes::Mul(zr, zr);
        zi2 = Lanes::Mul(zi, zi);
        return Lanes::LaneMask(Lanes::GreaterEqual(Lanes::Add(zr2, zi2), Lanes::Set(4.0)));
    }

    void Restart(int mask)
    {
        const Vec finished = Lanes::LanesOf(mask);
        zr = Lanes::AndNot(finished, zr);
        zi = Lanes::AndNot(finished, zi);
        zr2 = Lanes::AndNot(finished, zr2);
        zi2 = Lanes::AndNot(finished, zi2);
    }

    Vec zr, zi, zr2, zi2;
};

// Lanes of floats, twice as many as of doubles in a vector. Only the
// squares and their sum and difference need double, as they round only
// once, to float, at the end; float's own sum and product round as
// EscapeCount's double ones stored as float do: r * 2 and a product of two
// floats are exact in double, and a double rounded to float gives the
// float sum correctly rounded (double has more than twice float's digits).
template <typename Lanes>
struct FloatStepper {
    static constexpr int WIDTH = 2 * Lanes::WIDTH;
    using Coordinate = float;
    using Floats = typename Lanes::FloatVec;
    using Doubles = typename Lanes::Vec;

    void Clear()
    {
        zr = zi = Lanes::SetFloats(0.0f);
        zr2Low = zi2Low = zr2High = zi2High = Lanes::Set(0.0);
    }

    int Step(const float* cr, const float* ci)
    {
        const Floats re = Lanes::Narrow(Lanes::Sub(zr2Low, zi2Low), Lanes::Sub(zr2High, zi2High));
        const Floats im = Lanes::MulFloats(zi, Lanes::AddFloats(zr, zr));
        zr = Lanes::AddFloats(re, Lanes::LoadFloats(cr));
        zi = Lanes::AddFloats(im, Lanes::LoadFloats(ci));
        const int low = Square(Lanes::WidenLow(zr), Lanes::WidenLow(zi), &zr2Low, &zi2Low);
        const int high = Square(Lanes::WidenHigh(zr), Lanes::WidenHigh(zi), &zr2High, &zi2High);
        return low | high << Lanes::WIDTH;
    }

    void Restart(int mask)
    {
        const Floats finished = Lanes::FloatLanesOf(mask);
        zr = Lanes::AndNotFloats(finished, zr);
        zi = Lanes::AndNotFloats(finished, zi);
        const Doubles low = Lanes::LanesOf(mask & ((1 << Lanes::WIDTH) - 1));
        const Doubles high = Lanes::LanesOf(mask >> Lanes::WIDTH);
        zr2Low = Lanes::AndNot(low, zr2Low);
        zi2Low = Lanes::AndNot(low, zi2Low);
        zr2High = Lanes::AndNot(high, zr2High);
        zi2High = Lanes::AndNot(high, zi2High);
    }

    Floats zr, zi;
    Doubles zr2Low, zi2Low, zr2High, zi2High;

private:
    // The squares of one vector of doubles, and which of its lanes escaped.
    static int Square(Doubles r, Doubles i, Doubles* r2, Doubles* i2)
    {
        *r2 = Lanes::Mul(r, r);
        *i2 = Lanes::Mul(i, i);
        return Lanes::LaneMask(Lanes::GreaterEqual(Lanes::Add(*r2, *i2), Lanes::Set(4.0)));
    }
};

template <typename Stepper, int VECTORS>
void EscapeLanes(const float* xs, const float* ys, int n, int* counts)
{
    using Coordinate = typename Stepper::Coordinate;
    constexpr int W = Stepper::WIDTH;
    constexpr int LANES = W * VECTORS;
    // A lane with no pixel left has c = 0, so z stays 0: it never escapes,
    // and it has no end.
    constexpr long long NEVER = LLONG_MAX;

    // Each lane's state, where a finished lane is given its next pixel: its
    // point, and the step before its first.
    alignas(64) Coordinate cr[LANES], ci[LANES];
    int pixel[LANES];
    long long begin[LANES];
    long long step = 0;
    int next = 0;
    int busy = 0;
    auto start = [&](int lane) {
        if (next < n) {
            pixel[lane] = next;
            cr[lane] = static_cast<Coordinate>(xs[next]);
            ci[lane] = static_cast<Coordinate>(ys[next++]);
            begin[lane] = step;
            ++busy;
        } else {
            pixel[lane] = -1;
            cr[lane] = ci[lane] = 0;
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

    Stepper z[VECTORS];
    for (Stepper& lanes : z)
        lanes.Clear();
    while (busy > 0) {
        ++step;
#pragma GCC unroll 16
        for (int v = 0; v < VECTORS; ++v) {
            int done = z[v].Step(cr + v * W, ci + v * W);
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
            z[v].Restart(done);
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
