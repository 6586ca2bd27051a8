#include "testing/perf_counter_fake.h"

#include "backend/backend.h"

namespace {

// The host in use, but for a counter that stands still.
class FakeCounterHost : public Host {
public:
    Host* real = nullptr;
    LONGLONG frequency = 0;
    LONGLONG counter = 0;

    HostWindow* MakeWindow(const std::string& title, int x, int y, int width, int height, bool borderless) override
    {
        return real->MakeWindow(title, x, y, width, height, borderless);
    }
    void ShowWindow(HostWindow* window, bool show) override { real->ShowWindow(window, show); }
    void PaintWindow(HostWindow* window, COLORREF colour) override { real->PaintWindow(window, colour); }
    void RaiseWindow(HostWindow* window) override { real->RaiseWindow(window); }
    void DestroyWindow(HostWindow* window) override { real->DestroyWindow(window); }
    bool PollMessage(MSG* msg) override { return real->PollMessage(msg); }
    bool ScreenSize(int* width, int* height) override { return real->ScreenSize(width, height); }
    LONGLONG CounterFrequency() override { return frequency; }
    LONGLONG Counter() override { return counter; }
};

FakeCounterHost g_fake;

}  // namespace

void SetFakePerformanceCounter(LONGLONG frequency, LONGLONG counter)
{
    if (!g_fake.real) {
        Backend backend = CurrentBackend();
        g_fake.real = backend.host;
        backend.host = &g_fake;
        UseBackend(backend);
    }
    g_fake.frequency = frequency;
    g_fake.counter = counter;
}

void ClearFakePerformanceCounter()
{
    if (g_fake.real) {
        Backend backend = CurrentBackend();
        backend.host = g_fake.real;
        UseBackend(backend);
        g_fake.real = nullptr;
    }
}
