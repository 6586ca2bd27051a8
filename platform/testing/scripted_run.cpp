#include "testing/scripted_run.h"

#include <windows.h>

#include "music/sound_capture.h"
#include "vorgfx/display_capture.h"
#include "win32/host_capture.h"

namespace {

class Script : public CaptureSchedule, public FrameSink {
public:
    explicit Script(const ScriptedRun& run) : m_run(run) {}

    bool NextInput(UINT* message, WPARAM* wParam, LPARAM* lParam) override
    {
        *lParam = 0;
        if (m_keyUp != 0) {
            *message = WM_KEYUP;
            *wParam = m_keyUp;
            m_keyUp = 0;
            return true;
        }
        if (m_frame >= m_run.frames) {
            if (m_closed)
                return false;
            m_closed = true;
            *message = WM_CLOSE;
            *wParam = 0;
            return true;
        }
        if (m_run.turnEvery > 0 && m_frame % m_run.turnEvery == 0 && m_frame != m_keyFrame) {
            m_keyFrame = m_frame;
            const int turn = m_frame / m_run.turnEvery;
            *message = WM_KEYDOWN;
            *wParam = (turn % 4) < 2 ? VK_RIGHT : VK_LEFT;
            m_keyUp = static_cast<UINT>(*wParam);
            return true;
        }
        return false;
    }

    LONGLONG ElapsedMs() override { return static_cast<LONGLONG>(m_frame) * m_run.msPerFrame; }

    void TakeFrame(const IDirectDrawSurface7&) override
    {
        if (m_run.afterFrame)
            m_run.afterFrame(m_frame);
        ++m_frame;
    }

private:
    const ScriptedRun& m_run;
    int m_frame = 0;
    int m_keyFrame = -1;
    UINT m_keyUp = 0;
    bool m_closed = false;
};

}  // namespace

int RunScriptedForTesting(const ScriptedRun& run)
{
    Script script(run);
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    CaptureHost host(script, frequency.QuadPart);
    CaptureDisplay display(script);
    CaptureSound sound;
    Host& liveHost = CurrentHost();
    DisplayHost& liveDisplay = CurrentDisplayHost();
    UseHost(host);
    UseDisplayHost(display);
    UseSoundDevice(sound);
    const int code = WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
    UseHost(liveHost);
    UseDisplayHost(liveDisplay);
    UseSoundDevice(LiveSoundDevice());
    return code;
}
