// The Win32 calls that do nothing but ask the host: the performance counter
// and the screen size.
#include "host.h"

#include "win32_timer.h"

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
