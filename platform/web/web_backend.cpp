#include "web_backend.h"

#include <emscripten.h>

#include "page.h"
#include "surface_store_canvas.h"

namespace {

// clang-format off
EM_ASYNC_JS(void, js_next_animation_frame, (), { await new Promise(resolve => requestAnimationFrame(resolve)); });
// clang-format on

}  // namespace

std::unique_ptr<SurfaceStore> WebVideo::OpenStore(int, int, std::string*)
{
    return OpenCanvasStore();
}

void WebVideo::FrameShown()
{
    SetPageState("running");
    PageFrameShown();
    js_next_animation_frame();
    m_sound.TopUp();
}

Backend WebBackend::Parts()
{
    Backend parts;
    parts.host = &m_host;
    parts.video = &m_video;
    parts.sound = &m_sound;
    return parts;
}
