#include "web_backend.h"

#include <cstdio>
#include <string>

#include <emscripten.h>

#include "page.h"
#include "surface_store_canvas.h"

namespace {

// clang-format off
EM_JS(void, js_ask_next_frame, (), { readmeIntroProgram.askFrame(); });
// clang-format on

// clang-format off
EM_ASYNC_JS(void, js_next_animation_frame, (), { await new Promise(resolve => readmeIntroProgram.nextFrame(resolve)); });
// clang-format on

// clang-format off
EM_JS(void, js_show_text, (const char* json), { readmeIntroProgram.showText(JSON.parse(UTF8ToString(json))); });
// clang-format on

// A string as JSON writes it.
void AppendJsonString(std::string& out, const std::string& text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// [[x, y, width, height, left, top, right, bottom, "text"], ...]
std::string TextAsJson(const std::vector<DrawnText>& text)
{
    std::string json = "[";
    for (const DrawnText& t : text) {
        if (json.size() > 1)
            json += ',';
        json += '[';
        for (const int n : {t.x, t.y, t.width, t.height, t.left, t.top, t.right, t.bottom})
            json += std::to_string(n) + ',';
        AppendJsonString(json, t.utf8);
        json += ']';
    }
    return json + "]";
}

}  // namespace

std::unique_ptr<SurfaceStore> WebVideo::OpenStore(int, int, std::string*)
{
    return OpenCanvasStore();
}

void WebVideo::FrameShown(const std::vector<DrawnText>& text)
{
    if (text != m_shownText) {
        m_shownText = text;
        js_show_text(TextAsJson(text).c_str());
    }
    SetPageState("running");
    PageFrameShown();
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
