// The host of a capture: no display at all. Windows are handles with nothing
// behind them, and the input and the counter are what the capture decides.
//
// Threads: the program's one thread.
#pragma once

#include "host.h"

// What the capture decides, asked by the host.
class CaptureSchedule {
public:
    virtual ~CaptureSchedule() = default;

    // The next input for the program's window, if one is due now: a key
    // message or the close request that ends the capture. false when none is.
    virtual bool NextInput(UINT* message, WPARAM* wParam, LPARAM* lParam) = 0;

    // Milliseconds on the capture's clock.
    virtual LONGLONG ElapsedMs() = 0;
};

class CaptureHost : public Host {
public:
    // The counter keeps the live host's frequency, which the program read
    // while it started, and counts schedule.ElapsedMs() in its ticks.
    CaptureHost(CaptureSchedule& schedule, LONGLONG frequency);

    HostWindow* MakeWindow(const std::string& utf8Title, int x, int y, int width, int height, bool borderless) override;
    void ShowWindow(HostWindow* window, bool show) override;
    void PaintWindow(HostWindow* window, COLORREF colour) override;
    void RaiseWindow(HostWindow* window) override;
    void DestroyWindow(HostWindow* window) override;
    bool PollMessage(MSG* msg) override;
    bool ScreenSize(int* width, int* height) override;
    LONGLONG CounterFrequency() override;
    LONGLONG Counter() override;

private:
    CaptureSchedule& m_schedule;
    LONGLONG m_frequency;
};
