#include "timebase.h"

#include <cmath>
#include <new>

#include "sin_index.h"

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

float* g_sinTable = nullptr;

void BuildSinTable()
{
    FreeSinTable();
    g_sinTable = new (std::nothrow) float[SIN_TABLE_SIZE];
    if (g_sinTable == nullptr)
        return;
    // The step is the single-precision 0.001, widened before the product.
    const double step = static_cast<double>(0.001f);
    for (int i = 0; i < SIN_TABLE_SIZE; i++)
        g_sinTable[i] = static_cast<float>(std::sin(static_cast<double>(i) * step));
}

void FreeSinTable()
{
    delete[] g_sinTable;
    g_sinTable = nullptr;
}

float FastSin(float x)
{
    const double milliradians = static_cast<double>(x) * 1000.0;
    return g_sinTable[SinTableIndex(TruncateTowardZero(milliradians))];
}
