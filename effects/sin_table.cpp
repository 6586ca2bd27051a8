/*
 * Looks sines up in a heap table with one entry per thousandth of a radian. BuildSinTable must
 * have succeeded before FastSin is called.
 */
#include <cmath>
#include <new>

#include "sin_index.h"
#include "timebase.h"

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
    // An x of 1.5 becomes 1500; the fraction is then dropped and whole periods removed.
    const double milliradians = static_cast<double>(x) * 1000.0;
    return g_sinTable[SinTableIndex(TruncateTowardZero(milliradians))];
}
