// The display of a capture: every Flip hands the back buffer to the capture
// instead of a screen. Threads: the program's one thread.
#pragma once

#include "display.h"

// Takes each flipped frame, in order.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void TakeFrame(const IDirectDrawSurface7& backBuffer) = 0;
};

class CaptureDisplay : public DisplayHost {
public:
    explicit CaptureDisplay(FrameSink& sink) : m_sink(sink) {}

    // Never fails: there is nothing to start.
    std::unique_ptr<DisplayOutput> Open(int width, int height, const char** error) override;

private:
    FrameSink& m_sink;
};
