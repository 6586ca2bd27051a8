// The live back end on Linux: windows on the display, keys, full screen,
// frames and sound, all through SDL. The process entry makes one from the
// command line's view options (linux/live_backends.h) and hands its parts
// over before WinMain.
//
// Threads: the program's one thread, which runs SDL video.
#pragma once

#include <memory>

#include "backend/backend.h"
#include "windowed/window_scale.h"
#include "windowed/windowed_backend.h"

class SdlHost;

class SdlBackend : public WindowedBackend {
public:
    explicit SdlBackend(const ViewOptions& view = ViewOptions());
    ~SdlBackend() override;

    // Starts SDL video. false without a display; the first window then says
    // why.
    bool Start() override;

    Backend Parts() override;

    // The host part, which knows the SDL windows behind the program's.
    SdlHost& HostPart();

private:
    struct Devices;
    std::unique_ptr<Devices> m_devices;
};
