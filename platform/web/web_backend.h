// The browser page's back end: the canvas as the program's window, the
// page's keys, frames at the page's pace and Web Audio. The page entry hands
// its parts over before WinMain, unless the address asks for a still frame.
//
// Threads: the program's one thread, a worker's or the page's own
// (platform/web/program_side.js).
#pragma once

#include "backend/backend.h"
#include "host_web.h"
#include "sound_webaudio.h"
#include "vorgfx/video_output.h"

// Frames to the canvas; after each, the page has its turn and the sound is
// topped up.
class WebVideo : public VideoOutput {
public:
    explicit WebVideo(WebAudioSound& sound) : m_sound(sound) {}

    std::unique_ptr<SurfaceStore> OpenStore(int width, int height, std::string* error) override;

    // The page lays out the frame's text when it changed; the program waits
    // for the next animation frame, when the frame is shown, and takes the
    // page's keys and requests for sound meanwhile.
    void FrameShown(const std::vector<DrawnText>& text) override;

private:
    WebAudioSound& m_sound;
};

class WebBackend {
public:
    WebBackend() : m_video(m_sound) {}

    // The parts, for UseBackend.
    Backend Parts();

private:
    WebHost m_host;
    WebAudioSound m_sound;
    WebVideo m_video;
};
