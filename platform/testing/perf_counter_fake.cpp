/*
 * Puts a motionless clock in place of the current one and later restores it. A non-null g_real
 * also marks the fake as in use.
 */
#include "testing/perf_counter_fake.h"

#include "win32/clock.h"

namespace {

// A clock that stands still where it is set.
class FakeClock : public Clock {
public:
    LONGLONG Frequency() override { return frequency; }
    LONGLONG Count() override { return counter; }

    LONGLONG frequency = 0;
    LONGLONG counter = 0;
};

FakeClock g_fake;
Clock* g_real = nullptr;

}  // namespace

void SetFakePerformanceCounter(LONGLONG frequency, LONGLONG counter)
{
    // Only the first call saves the clock; a second save would record the fake as the real one.
    if (!g_real) {
        g_real = &CurrentClock();
        UseClock(&g_fake);
    }
    g_fake.frequency = frequency;
    g_fake.counter = counter;
}

void ClearFakePerformanceCounter()
{
    if (g_real) {
        UseClock(g_real == &SteadyClock() ? nullptr : g_real);
        g_real = nullptr;
    }
}
