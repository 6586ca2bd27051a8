// The live back end on Linux: windows on the display, keys, full screen,
// frames and sound, all through SDL. The process entry makes one from the
// command line's view options and hands its parts over before WinMain.
//
// Threads: the program's one thread, which runs SDL video.
#pragma once

#include <memory>

#include "backend/backend.h"
#include "windowed/window_scale.h"

class SdlHost;

class SdlBackend {
public:
    explicit SdlBackend(const ViewOptions& view = ViewOptions());
    ~SdlBackend();

    // Starts SDL video now, before the process starts threads of its own:
    // SDL may fork to start a session bus, and a child forked while another
    // thread holds a lock (the allocator's) can hang for ever. Without a
    // display it does nothing; the first window then says why.
    void Start();

    // The parts, for UseBackend.
    Backend Parts();

    // The host part, which knows the SDL windows behind the program's.
    SdlHost& HostPart();

private:
    struct Devices;
    std::unique_ptr<Devices> m_devices;
};
