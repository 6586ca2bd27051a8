// The host in a browser page. Private to web/.
//
// Threads: the program's one thread, a worker's or the page's own
// (platform/web/program_side.js).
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
