#include "host_capture.h"

#include "backend/program_screen.h"
#include "window_registry.h"

namespace {

// What a captured window has behind it: nothing but its own address.
struct CaptureWindow {};

}  // namespace

CaptureHost::CaptureHost(CaptureSchedule& schedule, LONGLONG frequency) : m_schedule(schedule), m_frequency(frequency)
{
}

HostWindow* CaptureHost::MakeWindow(const std::string&, int, int, int, int, bool)
{
    return reinterpret_cast<HostWindow*>(new CaptureWindow);
}

void CaptureHost::ShowWindow(HostWindow*, bool)
{
}

void CaptureHost::PaintWindow(HostWindow*, COLORREF)
{
}

void CaptureHost::RaiseWindow(HostWindow*)
{
}

void CaptureHost::DestroyWindow(HostWindow* window)
{
    delete reinterpret_cast<CaptureWindow*>(window);
}

bool CaptureHost::PollMessage(MSG* msg)
{
    const HWND hwnd = MainWindow();
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    if (!hwnd || !m_schedule.NextInput(&message, &wParam, &lParam))
        return false;
    *msg = MSG{};
    msg->hwnd = hwnd;
    msg->message = message;
    msg->wParam = wParam;
    msg->lParam = lParam;
    return true;
}

bool CaptureHost::ScreenSize(int* width, int* height)
{
    // The screen is the frame the capture records, so the program's centred
    // window fills it.
    *width = PROGRAM_SCREEN_W;
    *height = PROGRAM_SCREEN_H;
    return true;
}

LONGLONG CaptureHost::CounterFrequency()
{
    return m_frequency;
}

// Whole ticks per millisecond, so that the program's stopwatch, which drops
// the remainder the same way, reads back exactly the capture's milliseconds.
LONGLONG CaptureHost::Counter()
{
    return m_schedule.ElapsedMs() * (m_frequency / 1000);
}
