/*
 * Times the early presents, then either leaves the pace to vsync or sleeps until a running
 * deadline.
 */
#include "frame_pacer.h"

#include <thread>

namespace {

// Presents measured before deciding whether vsync really waits.
constexpr int VSYNC_PROBE_FRAMES = 30;

}  // namespace

FramePacer::FramePacer(bool vsync, Clock::duration period) : m_vsync(vsync), m_period(period)
{
}

void FramePacer::FrameShown()
{
    const Clock::time_point now = Clock::now();
    // The first present only starts the clock, so 30 presents span 29 periods: at 16 ms each,
    // vsync must take at least 232 ms to count.
    if (m_vsync && m_probed < VSYNC_PROBE_FRAMES) {
        if (m_probed++ == 0)
            m_probeStart = now;
        else if (m_probed == VSYNC_PROBE_FRAMES)
            m_vsync = now - m_probeStart >= (VSYNC_PROBE_FRAMES - 1) * m_period / 2;
        return;
    }
    if (m_vsync)
        return;
    m_next += m_period;
    if (m_next < now - m_period || m_next > now + 2 * m_period)
        m_next = now + m_period;
    std::this_thread::sleep_until(m_next);
}
