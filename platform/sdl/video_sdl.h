// The live window's video output: a store on an SDL renderer in the host's
// newest window, and frames paced to the display. Private to sdl/.
//
// Threads: the thread that runs SDL video.
#pragma once

#include <memory>

#include "host_sdl.h"
#include "vorgfx/video_output.h"
#include "windowed/frame_pacer.h"

class SdlVideo : public VideoOutput {
public:
    explicit SdlVideo(SdlHost& host) : m_host(host) {}

    std::unique_ptr<SurfaceStore> OpenStore(int width, int height, std::string* error) override;
    void FrameShown(const std::vector<DrawnText>& text) override;

private:
    SdlHost& m_host;
    std::unique_ptr<FramePacer> m_pacer;
};
