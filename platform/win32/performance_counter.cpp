// The performance counter, read from the clock in use.
#include <chrono>

#include "clock.h"
#include "win32_timer.h"

namespace {

class Steady : public Clock {
public:
    LONGLONG Frequency() override
    {
        return std::chrono::steady_clock::period::den / std::chrono::steady_clock::period::num;
    }

    LONGLONG Count() override
    {
        return static_cast<LONGLONG>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
};

// Constant-initialised, so the program's stopwatch may read it before any
// dynamic initialiser runs.
Clock* g_clock = nullptr;

}  // namespace

Clock& SteadyClock()
{
    static Steady s_steady;
    return s_steady;
}

void UseClock(Clock* clock)
{
    g_clock = clock;
}

Clock& CurrentClock()
{
    return g_clock ? *g_clock : SteadyClock();
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = CurrentClock().Frequency();
    return TRUE;
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    count->QuadPart = CurrentClock().Count();
    return TRUE;
}
