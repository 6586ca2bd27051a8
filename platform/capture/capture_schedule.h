// The clock and the input of a run with no display, frame by frame.
//
// Frame k (from 0) is composed when the program's clock reads exactly
// floor(k * 1000 / fps) ms. A key at time T reaches the window procedure as
// WM_KEYDOWN and then WM_KEYUP, as a single press of a real key, before the
// first frame whose time k / fps is at least T. Once the last frame is taken,
// or the run is stopped, the program gets the close request, as from a window
// manager.
//
// Threads: the program's one thread.
#pragma once

#include <cstdint>
#include <vector>

#include "capture_request.h"
#include "win32/clock.h"
#include "win32/host.h"

class FrameSchedule : public Clock {
public:
    // keys in time order. The clock counts in ticks of frequency a second,
    // which must be a multiple of 1000.
    FrameSchedule(int fps, std::vector<CaptureKey> keys, std::int64_t totalFrames, LONGLONG frequency);

    // The next input, if one is due now: a key or the close request. false
    // when none is.
    bool NextEvent(HostEvent* event);

    // The clock: whole ticks per millisecond, so that the program's
    // stopwatch, which drops the remainder the same way, reads back exactly
    // the schedule's milliseconds.
    LONGLONG Frequency() override { return m_frequency; }
    LONGLONG Count() override;

    // The frame due next has been taken.
    void FrameTaken() { ++m_frame; }

    // Ends the run early: the close request is the next input.
    void Stop() { m_stopped = true; }

    // Frames taken so far, and the number the run has.
    std::int64_t Frame() const { return m_frame; }
    std::int64_t TotalFrames() const { return m_totalFrames; }

private:
    int m_fps;
    std::vector<CaptureKey> m_keys;
    std::int64_t m_totalFrames;
    LONGLONG m_frequency;
    std::int64_t m_frame = 0;
    std::size_t m_nextKey = 0;
    UINT m_keyUp = 0;  // the key whose release is due next, 0 for none
    bool m_stopped = false;
    bool m_closeSent = false;
};
