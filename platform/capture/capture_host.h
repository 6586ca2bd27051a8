// The host of a run with no display: windows are handles with nothing behind
// them, the screen is the frame being recorded, and the input is what the
// run's schedule says.
//
// Threads: the program's one thread.
#pragma once

#include "capture_schedule.h"
#include "win32/host.h"

class CaptureHost : public Host {
public:
    explicit CaptureHost(FrameSchedule& schedule) : m_schedule(schedule) {}

    HostWindow* MakeWindow(const std::string& utf8Title, int x, int y, int width, int height, bool borderless) override;
    void ShowWindow(HostWindow* window, bool show) override;
    void PaintWindow(HostWindow* window, COLORREF colour) override;
    void RaiseWindow(HostWindow* window) override;
    void DestroyWindow(HostWindow* window) override;
    bool NextEvent(HostEvent* event) override;
    bool ScreenSize(int* width, int* height) override;

private:
    FrameSchedule& m_schedule;
};
