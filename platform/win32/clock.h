// What QueryPerformanceFrequency and QueryPerformanceCounter read. By default
// the system's steady clock, in nanoseconds; a back end that decides the time
// itself (a capture) hands over its own clock with UseClock.
//
// Safe during static initialisation, where the program's stopwatch reads the
// frequency: the default clock needs nothing started.
//
// Threads: the program's one thread.
#pragma once

#include "win32_types.h"

class Clock {
public:
    virtual ~Clock() = default;

    // Ticks per second, fixed for the life of the clock and at least 1000.
    virtual LONGLONG Frequency() = 0;

    // The current count, never going back.
    virtual LONGLONG Count() = 0;
};

// The steady clock every process starts with.
Clock& SteadyClock();

// Hands over the clock of the chosen back end; NULL for the steady clock.
void UseClock(Clock* clock);

// The clock in use.
Clock& CurrentClock();
