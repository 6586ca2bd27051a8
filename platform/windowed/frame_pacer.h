// Frames no faster than the display shows them, for a windowed back end's
// video output. Where presenting waits for the display's refresh (vsync),
// nothing more is needed; where it does not, or only claims to, the pacer
// waits for the next refresh itself.
//
// Threads: the program's one thread.
#pragma once

#include <chrono>

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // vsync: the renderer says presenting waits for the display; period: the
    // display's refresh period.
    FramePacer(bool vsync, Clock::duration period);

    // After each present. The first presents measure whether vsync really
    // waits: a vsync that lets them through faster than half the refresh
    // period on average counts as none. A frame that came late starts the
    // count afresh rather than hurrying the next.
    void FrameShown();

private:
    bool m_vsync;
    Clock::duration m_period;
    int m_probed = 0;
    Clock::time_point m_probeStart;
    Clock::time_point m_next = Clock::now();
};
