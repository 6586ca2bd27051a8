// The video output of a run with no display: surfaces in memory, and every
// flipped frame handed on instead of shown.
//
// Threads: the program's one thread.
#pragma once

#include "vorgfx/video_output.h"

// Takes each flipped frame, in order: width x height RGB565 pixels, rows
// pitch bytes apart, valid for the length of the call; then the strings the
// same frame shows and where.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void TakeFrame(const BYTE* pixels, LONG pitch, int width, int height) = 0;
    virtual void TakeText(const std::vector<DrawnText>& text) { (void)text; }
};

class CaptureVideo : public VideoOutput {
public:
    explicit CaptureVideo(FrameSink& sink) : m_sink(sink) {}

    // Never fails: there is nothing to start.
    std::unique_ptr<SurfaceStore> OpenStore(int width, int height, std::string* error) override;
    void FrameShown(const std::vector<DrawnText>& text) override { m_sink.TakeText(text); }

private:
    FrameSink& m_sink;
};
