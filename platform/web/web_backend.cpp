#include "web_backend.h"

#include <emscripten.h>

#include "browser_page.h"
#include "surface_store_canvas.h"

namespace {

// clang-format off
EM_JS(void, js_ask_next_frame, (), { readmeIntroProgram.askFrame(); });
// clang-format on

// clang-format off
EM_ASYNC_JS(void, js_next_animation_frame, (), { await new Promise(resolve => readmeIntroProgram.nextFrame(resolve)); });
// clang-format on

}  // namespace

std::unique_ptr<SurfaceStore> WebVideo::OpenStore(int, int, std::string*)
{
    return OpenCanvasStore();
}

void WebVideo::FrameShown(const std::vector<DrawnText>& text)
{
    ShowFrameText(text);
    SetPresentationState("running");
    // The sound is mixed while the page waits for its next frame, so that
    // the page hears the frame is done as soon as it is.
    js_ask_next_frame();
    m_sound.TopUp();
    js_next_animation_frame();
}

Backend WebBackend::Parts()
{
    Backend parts;
    parts.host = &m_host;
    parts.video = &m_video;
    parts.sound = &m_sound;
    return parts;
}
