#include "timebase.h"

void Stopwatch::Start()
{
    LARGE_INTEGER now;
    now.QuadPart = 0;
    QueryPerformanceCounter(&now);
    startTicks = now.QuadPart;
}

int Stopwatch::ElapsedMs()
{
    LARGE_INTEGER now;
    now.QuadPart = 0;
    QueryPerformanceCounter(&now);
    nowTicks = now.QuadPart;

    // The remainder is dropped on purpose: a frequency that is not a multiple
    // of 1000 makes the clock run slightly fast, as it always has.
    const LONGLONG ticksPerMs = ticksPerSecond / 1000;
    if (ticksPerMs <= 0)
        return 0;
    const LONGLONG ms = (nowTicks - startTicks) / ticksPerMs;
    return static_cast<int>(static_cast<DWORD>(ms));
}
