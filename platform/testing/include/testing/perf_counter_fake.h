// Test seam: a performance counter that stands still at chosen values.
// Linked into tests only.
//
// While set, QueryPerformanceFrequency and QueryPerformanceCounter return
// these values instead of reading the clock. Same thread as the callers.
#pragma once

#include <win32_types.h>

// From now on both queries return these values (the counter does not advance
// by itself; set it again to move time on).
void SetFakePerformanceCounter(LONGLONG frequency, LONGLONG counter);

// Back to the real clock.
void ClearFakePerformanceCounter();
