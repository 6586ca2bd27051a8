// The high-resolution performance counter.
//
// Backed by the back end's clock: a monotonic clock of the system, or, while
// a capture records, one that advances exactly one frame at a time. The
// frequency is fixed for the life of the process; neither call needs a
// window, so both work during static initialisation.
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
