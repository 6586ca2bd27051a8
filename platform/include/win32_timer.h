// The high-resolution performance counter.
//
// Backed by SDL's performance counter (a monotonic clock). The frequency is
// fixed for the life of the process; neither call needs a window or SDL_Init.
// Tests can replace both readings through testing/perf_counter_fake.h.
#pragma once

#include "win32_types.h"

// C linkage, as the system's own headers declare these calls.
extern "C" {

// Ticks per second, at least 1000 on every host this runs on. Returns TRUE
// (FALSE, storing nothing, for NULL).
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// The current tick count, never going backwards. Returns TRUE (FALSE for NULL).
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count);

}  // extern "C"
