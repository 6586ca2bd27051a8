/*
 * Joins the schedule, host, video and sound of a capture into one Backend and numbers the frames
 * that come out. The video calls back with each flipped frame and then its strings; m_taken
 * carries the frame's number from the first call to the second.
 */
#include "capture_backend.h"

#include <utility>

CaptureBackend::CaptureBackend(int fps, std::vector<CaptureKey> keys, std::int64_t totalFrames, CaptureFrames& frames)
    : m_frames(frames), m_schedule(fps, std::move(keys), totalFrames, CurrentClock().Frequency()), m_host(m_schedule),
      m_video(*this)
{
}

Backend CaptureBackend::Parts()
{
    Backend parts;
    parts.host = &m_host;
    parts.clock = &m_schedule;
    parts.video = &m_video;
    parts.sound = &m_sound;
    return parts;
}

void CaptureBackend::TakeFrame(const BYTE* pixels, LONG pitch, int width, int height)
{
    const std::int64_t frame = m_schedule.Frame();
    // Stays -1 for a frame past the last, so TakeText drops its strings too.
    m_taken = -1;
    if (frame >= m_schedule.TotalFrames())
        return;
    m_schedule.FrameTaken();
    m_taken = frame;
    m_frames.TakeFrame(frame, pixels, pitch, width, height);
}

void CaptureBackend::TakeText(const std::vector<DrawnText>& text)
{
    if (m_taken >= 0)
        m_frames.TakeText(m_taken, text);
    m_taken = -1;
}
