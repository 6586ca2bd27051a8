#include "still_frame.h"

#include <emscripten.h>
#include <windows.h>

#include "capture/capture_backend.h"
#include "browser_page.h"
#include "surface_store_canvas.h"

namespace {

// Frames a still frame composes before the page has its turn.
constexpr int FRAMES_BETWEEN_TURNS = 32;

// Gives the page its thread for a moment.
// clang-format off
EM_ASYNC_JS(void, js_yield, (), {
    await new Promise(resolve => setTimeout(resolve, 0));
});
// clang-format on

// Shows the frame wanted. A far frame takes many before it, so the page gets
// its thread back every so often and stays responsive meanwhile.
class StillFrame : public CaptureFrames {
public:
    explicit StillFrame(std::int64_t wanted) : m_wanted(wanted) {}

    void TakeFrame(std::int64_t frame, const BYTE* pixels, LONG pitch, int width, int height) override
    {
        if (frame == m_wanted)
            ShowOnCanvas(pixels, pitch, width, height);
        if ((frame + 1) % FRAMES_BETWEEN_TURNS == 0)
            js_yield();
    }

    void TakeText(std::int64_t frame, const std::vector<DrawnText>& text) override
    {
        if (frame == m_wanted)
            ShowFrameText(text);
    }

private:
    std::int64_t m_wanted;
};

}  // namespace

bool PageAsksForStillFrame(StillFrameRequest* still, std::string* problem)
{
    std::string frame;
    if (!AddressParameter("frame", &frame))
        return false;
    StillFrameRequest asked;
    std::string text;
    if (AddressParameter("fps", &text) && !ReadCaptureFps("fps", text, &asked.request.fps, problem))
        return true;
    const int lastFrame = MAX_CAPTURE_SECONDS * asked.request.fps - 1;
    int number = 0;
    if (!ParseWholeNumber(frame, 0, lastFrame, &number)) {
        *problem = "frame takes a whole number from 0 to " + std::to_string(lastFrame) + ", not \"" + frame + "\"";
        return true;
    }
    asked.frame = number;
    if (AddressParameter("keys", &text) && !text.empty() &&
        !ReadCaptureKeys("keys", text, &asked.request.keys, problem))
        return true;
    *still = asked;
    return true;
}

int RunStillFrame(const StillFrameRequest& still)
{
    StillFrame shown(still.frame);
    CaptureBackend capture(still.request.fps, still.request.keys, still.frame + 1, shown);
    const Backend before = CurrentBackend();
    UseBackend(capture.Parts());
    const int code = WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
    UseBackend(before);
    return code;
}
