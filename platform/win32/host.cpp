// The host in use, and the Win32 call that only asks it: the screen size.
#include "host.h"

#include <cstdio>

namespace {

// What stands in while no back end is chosen: no display at all.
class NoHost : public Host {
public:
    HostWindow* MakeWindow(const std::string&, int, int, int, int, bool) override
    {
        std::fprintf(stderr, "cannot open a window: no back end has been chosen\n");
        return nullptr;
    }
    void ShowWindow(HostWindow*, bool) override {}
    void PaintWindow(HostWindow*, COLORREF) override {}
    void RaiseWindow(HostWindow*) override {}
    void DestroyWindow(HostWindow*) override {}
    bool NextEvent(HostEvent*) override { return false; }
    bool ScreenSize(int*, int*) override { return false; }
};

Host* g_host = nullptr;

}  // namespace

void UseHost(Host* host)
{
    g_host = host;
}

Host& CurrentHost()
{
    static NoHost s_none;
    return g_host ? *g_host : s_none;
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
