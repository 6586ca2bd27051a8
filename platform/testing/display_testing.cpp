/*
 * Swaps the video output for tests: the live back end's, one that refuses to open, or a capture
 * whose frames are only counted.
 */
#include "capture/capture_video.h"
#include "sdl_backend_for_tests.h"
#include "testing/display_choice.h"

namespace {

class FailingVideo : public VideoOutput {
public:
    std::unique_ptr<SurfaceStore> OpenStore(int, int, std::string* error) override
    {
        *error = "start-up failure requested by a test";
        return nullptr;
    }
};

class FrameCounter : public FrameSink {
public:
    void TakeFrame(const BYTE*, LONG, int, int) override { ++frames; }
    int frames = 0;
};

FrameCounter g_counter;

}  // namespace

void UseDisplayForTesting(TestDisplay choice)
{
    // Static because UseVideoOutput receives their addresses, which must stay valid after this
    // call.
    static FailingVideo s_failing;
    static CaptureVideo s_capture(g_counter);
    switch (choice) {
    case TestDisplay::Live:
        UseVideoOutput(TestSdlBackend().Parts().video);
        break;
    case TestDisplay::Failing:
        UseVideoOutput(&s_failing);
        break;
    case TestDisplay::Capture:
        UseVideoOutput(&s_capture);
        // Choosing Capture again restarts the count; choosing another display leaves it readable.
        g_counter.frames = 0;
        break;
    }
}

int CapturedFramesForTesting()
{
    return g_counter.frames;
}
