// A capture of the presentation: the program runs as it always does, on a
// host, a display and a sound device that record instead of showing.
//
// Frame k (from 0) is composed when the program's clock reads exactly
// floor(k * 1000 / fps) ms, and comes with the sound samples from
// round(k * 44100 / fps) up to round((k + 1) * 44100 / fps). A key at time T
// reaches the window procedure as WM_KEYDOWN and WM_KEYUP before the first
// frame whose time k / fps is at least T. Once the last frame is taken, or
// Escape closed the program, the window gets the close request, as from a
// window manager. Nothing depends on the real clock, so two captures with
// the same request are the same.
//
// Threads: the program's one thread, with the program in WinMain between
// Start and Finish; the files are written on a thread of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "capture_files.h"
#include "capture_request.h"
#include "writer_thread.h"
#include "music/sound_capture.h"
#include "vorgfx/display_capture.h"
#include "win32/host_capture.h"

class Recorder : public CaptureSchedule, public FrameSink {
public:
    explicit Recorder(const CaptureRequest& request);
    ~Recorder() override;

    // Opens the output and puts the capture's host, display and sound device
    // in place of the live ones. false, with the reason, when OUT cannot be
    // written; nothing is left behind then.
    bool Start(std::string* error);

    // After WinMain has returned: completes the output, or removes it and
    // says why it failed.
    bool Finish(std::string* error);

    // The frames taken so far.
    int FramesTaken() const { return m_frame; }

    bool NextInput(UINT* message, WPARAM* wParam, LPARAM* lParam) override;
    LONGLONG ElapsedMs() override;
    void TakeFrame(const IDirectDrawSurface7& backBuffer) override;

private:
    std::int64_t SoundFrameAt(std::int64_t frame) const;
    void ShowProgress(bool last);

    CaptureRequest m_request;
    std::int64_t m_totalFrames;
    std::int64_t m_totalSound;  // stereo frames
    int m_frame = 0;            // frames taken; the next one's number
    std::size_t m_nextKey = 0;
    UINT m_keyUp = 0;  // the key whose WM_KEYUP is due next, 0 for none
    bool m_closeSent = false;
    std::string m_failure;

    std::unique_ptr<CaptureFiles> m_files;
    std::unique_ptr<WriterThread> m_writer;

    CaptureHost m_host;
    CaptureDisplay m_display;
    CaptureSound m_soundDevice;

    bool m_progress;
    std::int64_t m_startedAt = 0;  // steady clock, for the progress line only
    std::int64_t m_shownAt = 0;
};
