#include "capture_host.h"

#include "backend/program_screen.h"

namespace {

// What a captured window has behind it: nothing but its own address.
struct CaptureWindow {};

}  // namespace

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

bool CaptureHost::NextEvent(HostEvent* event)
{
    return m_schedule.NextEvent(event);
}

bool CaptureHost::ScreenSize(int* width, int* height)
{
    // The screen is the frame the capture records, so the program's centred
    // window fills it.
    *width = PROGRAM_SCREEN_W;
    *height = PROGRAM_SCREEN_H;
    return true;
}
