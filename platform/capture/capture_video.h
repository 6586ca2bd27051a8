// The display of a capture: surfaces in memory, and every flipped frame
// handed to the capture instead of a screen.
//
// Threads: the program's one thread.
#pragma once

#include "backend/backend.h"

// Takes each flipped frame, in order: width x height RGB565 pixels, rows
// pitch bytes apart, valid for the length of the call.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void TakeFrame(const BYTE* pixels, LONG pitch, int width, int height) = 0;
};

class CaptureDisplay : public Display {
public:
    explicit CaptureDisplay(FrameSink& sink) : m_sink(sink) {}

    // Never fails: there is nothing to start.
    std::unique_ptr<SurfaceStore> OpenStore(HostWindow* window, int width, int height, std::string* error) override;

private:
    FrameSink& m_sink;
};
