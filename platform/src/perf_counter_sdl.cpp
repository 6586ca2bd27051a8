#include <SDL.h>

#include "testing/perf_counter_fake.h"
#include "win32_timer.h"

namespace {

// Constant-initialised: the program's stopwatch reads the counter during
// static initialisation, before any dynamic initialiser here could run.
bool g_fakeSet = false;
LONGLONG g_fakeFrequency = 0;
LONGLONG g_fakeCounter = 0;

}  // namespace

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = g_fakeSet ? g_fakeFrequency : static_cast<LONGLONG>(SDL_GetPerformanceFrequency());
    return TRUE;
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    count->QuadPart = g_fakeSet ? g_fakeCounter : static_cast<LONGLONG>(SDL_GetPerformanceCounter());
    return TRUE;
}

void SetFakePerformanceCounter(LONGLONG frequency, LONGLONG counter)
{
    g_fakeSet = true;
    g_fakeFrequency = frequency;
    g_fakeCounter = counter;
}

void ClearFakePerformanceCounter()
{
    g_fakeSet = false;
}
