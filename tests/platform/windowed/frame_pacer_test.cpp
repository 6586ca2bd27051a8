// The pacer against the real clock. Sleeping never ends early, so a paced run
// has a floor that holds on any machine; a run that must not be paced is
// judged against a ceiling many times what it needs.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "windowed/frame_pacer.h"

namespace {

using Clock = FramePacer::Clock;

constexpr std::chrono::milliseconds PERIOD{20};
constexpr int PROBE_FRAMES = 30;  // presents the pacer measures vsync over
constexpr int FRAMES = 10;

Clock::duration ShowFrames(FramePacer& pacer, int frames)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i)
        pacer.FrameShown();
    return Clock::now() - start;
}

TEST(FramePacer, WithoutVsyncFramesComeNoFasterThanTheRefresh)
{
    const Clock::time_point start = Clock::now();
    FramePacer pacer(false, PERIOD);
    ShowFrames(pacer, FRAMES);
    EXPECT_GE(Clock::now() - start, FRAMES * PERIOD);
}

// A renderer that says it waits for the display, and presents at once.
TEST(FramePacer, AVsyncThatDoesNotWaitIsPacedOnceMeasured)
{
    const Clock::time_point start = Clock::now();
    FramePacer pacer(true, PERIOD);
    ShowFrames(pacer, PROBE_FRAMES);
    ShowFrames(pacer, FRAMES);
    EXPECT_GE(Clock::now() - start, FRAMES * PERIOD);
}

// Presents that wait for the display, as a vsync that keeps its word makes
// them: after the measure the pacer adds no wait of its own.
TEST(FramePacer, AVsyncThatWaitsIsLeftToIt)
{
    FramePacer pacer(true, PERIOD);
    Clock::time_point refresh = Clock::now();
    for (int i = 0; i < PROBE_FRAMES; ++i) {
        refresh += PERIOD;
        std::this_thread::sleep_until(refresh);
        pacer.FrameShown();
    }
    EXPECT_LT(ShowFrames(pacer, FRAMES), FRAMES * PERIOD / 2);
}

}  // namespace
