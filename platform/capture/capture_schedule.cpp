/*
 * Derives both the program's time and its input from the number of frames taken, so the clock
 * stands still until FrameTaken is called.
 */
#include "capture_schedule.h"

#include <utility>

FrameSchedule::FrameSchedule(int fps, std::vector<CaptureKey> keys, std::int64_t totalFrames, LONGLONG frequency)
    : m_fps(fps), m_keys(std::move(keys)), m_totalFrames(totalFrames), m_frequency(frequency)
{
}

bool FrameSchedule::NextEvent(HostEvent* event)
{
    *event = HostEvent{};
    // The release comes before anything else, even the close request, so a key pressed is released
    // first.
    if (m_keyUp != 0) {
        event->kind = HostEvent::Kind::Key;
        event->virtualKey = static_cast<int>(m_keyUp);
        event->down = false;
        m_keyUp = 0;
        return true;
    }
    if (m_frame >= m_totalFrames || m_stopped) {
        if (m_closeSent)
            return false;
        m_closeSent = true;
        event->kind = HostEvent::Kind::Close;
        return true;
    }
    // At 60 fps a key at 0.5 s is due from frame 30: 500000000 * 60 equals 30 * 1000000000.
    if (m_nextKey < m_keys.size()) {
        const CaptureKey& key = m_keys[m_nextKey];
        // T <= k / fps, in whole numbers.
        if (key.time * m_fps <= m_frame * NS_PER_SECOND) {
            ++m_nextKey;
            event->kind = HostEvent::Kind::Key;
            event->virtualKey = static_cast<int>(key.virtualKey);
            event->down = true;
            m_keyUp = key.virtualKey;
            return true;
        }
    }
    return false;
}

LONGLONG FrameSchedule::Count()
{
    // Cut to whole milliseconds before the change to ticks: frame 1 at 60 fps is 16 ms.
    return static_cast<LONGLONG>(m_frame * 1000 / m_fps) * (m_frequency / 1000);
}
