// The animation's clock and its one periodic function.
#pragma once

#include <windows.h>

// Whole milliseconds on the performance counter. g_timer is constructed
// before WinMain runs, started at the end of InitDemo, read once a frame.
class Stopwatch {
public:
    Stopwatch()
    {
        LARGE_INTEGER f;
        f.QuadPart = 0;
        QueryPerformanceFrequency(&f);
        ticksPerSecond = f.QuadPart;
    }

    // Takes the starting reading.
    void Start();

    // Milliseconds since Start, the low 32 bits of a 64-bit count; callers
    // read it as unsigned. Gives 0 when the counter runs slower than 1000
    // ticks per second or is missing, rather than dividing by zero.
    int ElapsedMs();

    LONGLONG nowTicks = 0;
    LONGLONG startTicks = 0;
    LONGLONG ticksPerSecond = 0;
};

const int SIN_TABLE_SIZE = 6283;  // one entry per milliradian: period 6.283

extern float* g_sinTable;

// Allocates and fills the table. When it cannot be allocated g_sinTable stays
// NULL, and the start-up stops as it does when the display cannot start.
void BuildSinTable();

// Releases the table if it exists; safe to call again.
void FreeSinTable();

// The table sine of x radians, no interpolation; the table must exist.
// |x| * 1000 must stay below 2^31: beyond it, and for NaN, it gives entry 0
// rather than a wrong index.
float FastSin(float x);
