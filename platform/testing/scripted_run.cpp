#include "testing/scripted_run.h"

#include "backend/backend.h"
#include "capture/capture_schedule.h"
#include "music/sound_capture.h"
#include "vorgfx/surface_store_capture.h"

namespace {

std::vector<CaptureKey> ToCaptureKeys(const std::vector<ScriptedKey>& keys)
{
    std::vector<CaptureKey> out;
    for (const ScriptedKey& key : keys) {
        CaptureKey captureKey;
        captureKey.time = static_cast<std::int64_t>(key.ms) * (NS_PER_SECOND / 1000);
        captureKey.virtualKey = key.virtualKey;
        out.push_back(captureKey);
    }
    return out;
}

class FrameCounter : public FrameSink {
public:
    FrameCounter(const ScriptedRun& run, FrameSchedule& schedule) : m_run(run), m_schedule(schedule) {}

    void TakeFrame(const BYTE*, LONG, int, int) override
    {
        if (m_run.afterFrame)
            m_run.afterFrame(static_cast<int>(m_schedule.Frame()));
        m_schedule.FrameTaken();
    }

private:
    const ScriptedRun& m_run;
    FrameSchedule& m_schedule;
};

}  // namespace

int RunScriptedForTesting(const ScriptedRun& run)
{
    FrameSchedule schedule(run.fps, ToCaptureKeys(run.keys), run.frames);
    FrameCounter counter(run, schedule);
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    CaptureHost host(schedule, frequency.QuadPart);
    CaptureDisplay display(counter);
    CaptureSound sound;

    const Backend before = CurrentBackend();
    Backend scripted;
    scripted.host = &host;
    scripted.display = &display;
    scripted.sound = &sound;
    UseBackend(scripted);
    const int code = WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
    UseBackend(before);
    return code;
}
