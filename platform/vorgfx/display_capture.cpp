#include "display_capture.h"

namespace {

// A move shows nothing new, so it records nothing: a capture has one frame
// per Flip.
class CaptureOutput : public DisplayOutput {
public:
    explicit CaptureOutput(FrameSink& sink) : m_sink(sink) {}

    void Present(const IDirectDrawSurface7& backBuffer) override { m_sink.TakeFrame(backBuffer); }
    void PresentAgain() override {}

private:
    FrameSink& m_sink;
};

}  // namespace

std::unique_ptr<DisplayOutput> CaptureDisplay::Open(int, int, const char**)
{
    return std::make_unique<CaptureOutput>(m_sink);
}
