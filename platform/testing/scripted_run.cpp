/*
 * Runs WinMain on a capture back end built from a script, then reinstates the previous back end.
 * Keys are converted to nanosecond times beforehand, and each captured frame reaches afterFrame
 * through FrameCounter, which ignores the pixels.
 */
#include "testing/scripted_run.h"

#include "capture/capture_backend.h"

namespace {

std::vector<CaptureKey> ToCaptureKeys(const std::vector<ScriptedKey>& keys)
{
    std::vector<CaptureKey> out;
    for (const ScriptedKey& key : keys) {
        CaptureKey captureKey;
        // Widened to 64 bits: 3000 ms becomes 3,000,000,000 ns, more than a 32-bit int holds.
        captureKey.time = static_cast<std::int64_t>(key.ms) * (NS_PER_SECOND / 1000);
        captureKey.virtualKey = key.virtualKey;
        out.push_back(captureKey);
    }
    return out;
}

class FrameCounter : public CaptureFrames {
public:
    explicit FrameCounter(const ScriptedRun& run) : m_run(run) {}

    void TakeFrame(std::int64_t frame, const BYTE*, LONG, int, int) override
    {
        if (m_run.afterFrame)
            m_run.afterFrame(static_cast<int>(frame));
    }

private:
    // Not a copy, so the run must outlive the counter.
    const ScriptedRun& m_run;
};

}  // namespace

int RunScriptedForTesting(const ScriptedRun& run)
{
    FrameCounter counter(run);
    CaptureBackend capture(run.fps, ToCaptureKeys(run.keys), run.frames, counter);
    const Backend before = CurrentBackend();
    UseBackend(capture.Parts());
    const int code = WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
    UseBackend(before);
    return code;
}
