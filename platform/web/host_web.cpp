// The host in a browser page: the page's one canvas is the program's window
// and its screen, keys come from the page's key events (their keyCode is the
// Windows virtual-key code), and the counter is the page's clock.
#include <emscripten.h>

#include "backend/backend.h"
#include "backend/program_screen.h"
#include "win32/window_registry.h"

namespace {

// The one window a page can show.
struct CanvasWindow {};
CanvasWindow g_canvas;

constexpr LONGLONG TICKS_PER_SECOND = 1000000;

// Bits of a key message's lParam: the repeat count, and "the key was already down".
constexpr LPARAM REPEAT_COUNT_ONE = 1;
constexpr LPARAM WAS_DOWN = LPARAM{1} << 30;
constexpr LPARAM RELEASING = LPARAM{1} << 31;

// clang-format off
EM_JS(void, js_set_title, (const char* title), { document.title = UTF8ToString(title); });
// clang-format on

// clang-format off
EM_JS(void, js_fill_canvas, (int red, int green, int blue), {
    const context = Module.canvas.getContext("2d");
    context.fillStyle = "rgb(" + red + "," + green + "," + blue + ")";
    context.fillRect(0, 0, Module.canvas.width, Module.canvas.height);
});
// clang-format on

// The next key the page has seen: 1 pressed, 2 pressed again by the key's
// own repeat, 3 released, with its key code in *code; 0 when there is none.
// clang-format off
EM_JS(int, js_next_key, (int* code), {
    const key = readmeIntroPage.keys.shift();
    if (!key)
        return 0;
    HEAP32[code >> 2] = key.code;
    return key.kind;
});
// clang-format on

class WebHost : public Host {
public:
    HostWindow* MakeWindow(const std::string& utf8Title, int, int, int, int, bool) override
    {
        js_set_title(utf8Title.c_str());
        return reinterpret_cast<HostWindow*>(&g_canvas);
    }

    void ShowWindow(HostWindow*, bool) override {}

    void PaintWindow(HostWindow*, COLORREF colour) override
    {
        js_fill_canvas(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    }

    void RaiseWindow(HostWindow*) override {}

    // A closed presentation leaves the page black.
    void DestroyWindow(HostWindow*) override { js_fill_canvas(0, 0, 0); }

    bool PollMessage(MSG* msg) override
    {
        const HWND hwnd = MainWindow();
        int code = 0;
        for (int kind; (kind = js_next_key(&code)) != 0;) {
            if (!hwnd || code <= 0 || code > 0xFE)
                continue;
            *msg = MSG{};
            msg->hwnd = hwnd;
            msg->wParam = static_cast<WPARAM>(code);
            if (kind == 3) {
                msg->message = WM_KEYUP;
                msg->lParam = REPEAT_COUNT_ONE | WAS_DOWN | RELEASING;
            } else {
                msg->message = WM_KEYDOWN;
                msg->lParam = REPEAT_COUNT_ONE | (kind == 2 ? WAS_DOWN : 0);
            }
            return true;
        }
        return false;
    }

    // The canvas is the screen, so the program's centred window fills it.
    bool ScreenSize(int* width, int* height) override
    {
        *width = PROGRAM_SCREEN_W;
        *height = PROGRAM_SCREEN_H;
        return true;
    }

    LONGLONG CounterFrequency() override { return TICKS_PER_SECOND; }

    LONGLONG Counter() override { return static_cast<LONGLONG>(emscripten_get_now() * (TICKS_PER_SECOND / 1000)); }
};

}  // namespace

Host& LiveHost()
{
    static WebHost s_host;
    return s_host;
}
