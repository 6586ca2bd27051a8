// The host in a browser page. Private to web/.
//
// Threads: the page's one thread, which is the program's.
#pragma once

#include "win32/host.h"

class WebHost : public Host {
public:
    HostWindow* MakeWindow(const std::string& utf8Title, int x, int y, int width, int height, bool borderless) override;
    void ShowWindow(HostWindow* window, bool show) override;
    void PaintWindow(HostWindow* window, COLORREF colour) override;
    void RaiseWindow(HostWindow* window) override;
    void DestroyWindow(HostWindow* window) override;
    bool NextEvent(HostEvent* event) override;
    bool ScreenSize(int* width, int* height) override;
};
