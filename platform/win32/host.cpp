// The choice of host, and the Win32 calls that do nothing but ask it: the
// performance counter and the screen size.
#include "host.h"

#include "win32_timer.h"

namespace {

// Constant-initialised: the program's stopwatch reads the counter during
// static initialisation, before any dynamic initialiser here could run.
Host* g_host = nullptr;

}  // namespace

Host& CurrentHost()
{
    return g_host ? *g_host : LiveHost();
}

void UseHost(Host& host)
{
    g_host = &host;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = CurrentHost().CounterFrequency();
    return TRUE;
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    count->QuadPart = CurrentHost().Counter();
    return TRUE;
}

int WINAPI GetSystemMetrics(int index)
{
    if (index != SM_CXSCREEN && index != SM_CYSCREEN)
        return 0;
    int width = 0;
    int height = 0;
    if (!CurrentHost().ScreenSize(&width, &height))
        return 0;
    return index == SM_CXSCREEN ? width : height;
}
