#include "backend/backend.h"
#include "testing/display_choice.h"
#include "vorgfx/surface_store_capture.h"

namespace {

class FailingDisplay : public Display {
public:
    std::unique_ptr<SurfaceStore> OpenStore(HostWindow*, int, int, std::string* error) override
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

// The display the back end had before a test chose another.
Display* g_own = nullptr;

}  // namespace

void UseDisplayForTesting(TestDisplay choice)
{
    static FailingDisplay s_failing;
    static CaptureDisplay s_capture(g_counter);
    Backend backend = CurrentBackend();
    if (!g_own)
        g_own = backend.display;
    switch (choice) {
    case TestDisplay::Live:
        backend.display = g_own;
        g_own = nullptr;
        break;
    case TestDisplay::Failing:
        backend.display = &s_failing;
        break;
    case TestDisplay::Capture:
        backend.display = &s_capture;
        g_counter.frames = 0;
        break;
    }
    UseBackend(backend);
}

int CapturedFramesForTesting()
{
    return g_counter.frames;
}
