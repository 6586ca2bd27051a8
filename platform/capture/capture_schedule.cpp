#include "capture_schedule.h"

#include <utility>

namespace {

// Bits of a key message's lParam: the repeat count, and "the key was already down".
constexpr LPARAM REPEAT_COUNT_ONE = 1;
constexpr LPARAM WAS_DOWN = LPARAM{1} << 30;
constexpr LPARAM RELEASING = LPARAM{1} << 31;

}  // namespace

FrameSchedule::FrameSchedule(int fps, std::vector<CaptureKey> keys, std::int64_t totalFrames)
    : m_fps(fps), m_keys(std::move(keys)), m_totalFrames(totalFrames)
{
}

bool FrameSchedule::NextInput(UINT* message, WPARAM* wParam, LPARAM* lParam)
{
    if (m_keyUp != 0) {
        *message = WM_KEYUP;
        *wParam = m_keyUp;
        *lParam = REPEAT_COUNT_ONE | WAS_DOWN | RELEASING;
        m_keyUp = 0;
        return true;
    }
    if (m_frame >= m_totalFrames || m_stopped) {
        if (m_closeSent)
            return false;
        m_closeSent = true;
        *message = WM_CLOSE;
        *wParam = 0;
        *lParam = 0;
        return true;
    }
    if (m_nextKey < m_keys.size()) {
        const CaptureKey& key = m_keys[m_nextKey];
        // T <= k / fps, in whole numbers.
        if (key.time * m_fps <= m_frame * NS_PER_SECOND) {
            ++m_nextKey;
            *message = WM_KEYDOWN;
            *wParam = key.virtualKey;
            *lParam = REPEAT_COUNT_ONE;
            m_keyUp = key.virtualKey;
            return true;
        }
    }
    return false;
}

LONGLONG FrameSchedule::ElapsedMs()
{
    return static_cast<LONGLONG>(m_frame * 1000 / m_fps);
}
