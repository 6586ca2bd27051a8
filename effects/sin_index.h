// How FastSin finds its table entry, kept apart so that both halves can be
// checked against the plain arithmetic they replace.
#pragma once

#include <cstdint>
#include <cstring>

#include "timebase.h"

// p truncated toward zero, read from the bits of the double rather than by a
// conversion (which would depend on the rounding mode). |p| must be below
// 2^31; anything else, NaN included, gives 0.
inline int TruncateTowardZero(double p)
{
    std::uint64_t bits;
    std::memcpy(&bits, &p, sizeof bits);
    const unsigned exponent = static_cast<unsigned>(bits >> 52) & 0x7FFu;
    // Exponents 1023..1053 give shifts 31..1; below 1 (|p| < 1) and at or past
    // 2^31 the unsigned difference falls outside that range.
    const unsigned shift = 1054u - exponent;
    if (shift - 1u >= 31u)
        return 0;
    const std::uint32_t top = 0x80000000u | static_cast<std::uint32_t>((bits >> 21) & 0x7FFFFFFFu);
    const int magnitude = static_cast<int>(top >> shift);
    return (bits >> 63) ? -magnitude : magnitude;
}

// The non-negative remainder of n modulo SIN_TABLE_SIZE, without a division:
// whole runs of five periods first, then single periods.
inline int SinTableIndex(int n)
{
    const int period = SIN_TABLE_SIZE;
    const int fivePeriods = 5 * period;
    if (n >= period) {
        while (n >= 7 * period)
            n -= fivePeriods;
        while (n >= period)
            n -= period;
    } else if (n < 0) {
        if (n <= -6 * period) {
            do
                n += fivePeriods;
            while (n < -6 * period);
        }
        while (n < 0)
            n += period;
    }
    return n;
}
