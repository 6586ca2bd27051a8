#include "capture_video.h"

#include "vorgfx/surface_store_memory.h"

namespace {

// A move shows nothing new, so it records nothing: a capture has one frame
// per Flip.
class CaptureStore : public MemoryStore {
public:
    explicit CaptureStore(FrameSink& sink) : m_sink(sink) {}

    void Present(IDirectDrawSurface7* backBuffer) override
    {
        m_sink.TakeFrame(reinterpret_cast<const BYTE*>(backBuffer->pixels.data()), backBuffer->pitch, backBuffer->width,
                         backBuffer->height);
    }

    void ShowAgain(IDirectDrawSurface7*) override {}

private:
    FrameSink& m_sink;
};

}  // namespace

std::unique_ptr<SurfaceStore> CaptureVideo::OpenStore(int, int, std::string*)
{
    return std::make_unique<CaptureStore>(m_sink);
}
