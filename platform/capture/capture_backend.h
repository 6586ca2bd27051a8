// The capture back end, as one value: a run of the whole program with no
// display, no sound device and no real clock. The recorder, the browser's
// still frame and tests that run the program all stand on it.
//
// The clock and the keys follow the run's schedule (capture_schedule.h); each
// flipped frame goes to the run's CaptureFrames with its number, and the
// frame's sound is mixed when asked for, on the program's thread, so that
// nothing depends on the real clock and two runs with the same schedule are
// the same. Once the last frame is taken, or the run is stopped, the program
// is asked to close.
//
// Threads: the program's one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "backend/backend.h"
#include "capture_host.h"
#include "capture_request.h"
#include "capture_schedule.h"
#include "capture_sound.h"
#include "capture_video.h"

// What takes a run's frames.
class CaptureFrames {
public:
    virtual ~CaptureFrames() = default;

    // Frame number frame (from 0): width x height RGB565 pixels, rows pitch
    // bytes apart, valid for the length of the call. Frames flipped after
    // the run's last are not given.
    virtual void TakeFrame(std::int64_t frame, const BYTE* pixels, LONG pitch, int width, int height) = 0;
    // The strings frame shows and where, right after its TakeFrame.
    virtual void TakeText(std::int64_t frame, const std::vector<DrawnText>& text)
    {
        (void)frame;
        (void)text;
    }
};

class CaptureBackend : private FrameSink {
public:
    // totalFrames frames at fps, keys in time order. The clock keeps the
    // frequency of the clock in use now, which the program read while it
    // started.
    CaptureBackend(int fps, std::vector<CaptureKey> keys, std::int64_t totalFrames, CaptureFrames& frames);

    // The parts, for UseBackend.
    Backend Parts();

    // Ends the run early: the close request is the program's next input.
    void Stop() { m_schedule.Stop(); }

    // Frames taken so far, and the number the run has.
    std::int64_t Frame() const { return m_schedule.Frame(); }
    std::int64_t TotalFrames() const { return m_schedule.TotalFrames(); }

    // The next frames stereo frames of the program's music (2 * frames
    // samples, left first, at CAPTURE_SOUND_RATE); silence while it plays none.
    void MixSound(std::int16_t* out, std::size_t frames) { m_sound.Mix(out, frames); }

private:
    void TakeFrame(const BYTE* pixels, LONG pitch, int width, int height) override;
    void TakeText(const std::vector<DrawnText>& text) override;

    CaptureFrames& m_frames;
    std::int64_t m_taken = -1;  // the frame last taken, while its text is to come
    FrameSchedule m_schedule;
    CaptureHost m_host;
    CaptureVideo m_video;
    CaptureSound m_sound;
};
