// The host in a browser page: the page's one canvas is the program's window
// and its screen, and keys come from the page, as its key events had them
// (their keyCode is the Windows virtual-key code) or as its touches make them.
#include "host_web.h"

#include <emscripten.h>

#include "backend/program_screen.h"
#include "surface_store_canvas.h"

namespace {

// The one window a page can show.
struct CanvasWindow {};
CanvasWindow g_canvas;

// clang-format off
EM_JS(void, js_set_title, (const char* title), { readmeIntroProgram.name(UTF8ToString(title)); });
// clang-format on

// The next key the page has seen, its key code, whether it went down and
// whether by the key's own repeat; false when there is none.
// clang-format off
EM_JS(bool, js_next_key, (int* code, bool* down, bool* repeat), {
    const key = readmeIntroProgram.keys.shift();
    if (!key)
        return false;
    HEAP32[code >> 2] = key.code;
    HEAP8[down] = key.down ? 1 : 0;
    HEAP8[repeat] = key.repeat ? 1 : 0;
    return true;
});
// clang-format on

}  // namespace

HostWindow* WebHost::MakeWindow(const std::string& utf8Title, int, int, int, int, bool)
{
    js_set_title(utf8Title.c_str());
    return reinterpret_cast<HostWindow*>(&g_canvas);
}

void WebHost::ShowWindow(HostWindow*, bool)
{
}

void WebHost::PaintWindow(HostWindow*, COLORREF colour)
{
    FillCanvas(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void WebHost::RaiseWindow(HostWindow*)
{
}

// A closed presentation leaves the page black.
void WebHost::DestroyWindow(HostWindow*)
{
    FillCanvas(0, 0, 0);
}

// Keys go to the program's window: the canvas has no other.
bool WebHost::NextEvent(HostEvent* event)
{
    int code = 0;
    bool down = false;
    bool repeat = false;
    if (!js_next_key(&code, &down, &repeat))
        return false;
    *event = HostEvent{};
    event->kind = HostEvent::Kind::Key;
    event->virtualKey = code;
    event->down = down;
    event->repeat = repeat;
    return true;
}

// The canvas is the screen, so the program's centred window fills it.
bool WebHost::ScreenSize(int* width, int* height)
{
    *width = PROGRAM_SCREEN_W;
    *height = PROGRAM_SCREEN_H;
    return true;
}
