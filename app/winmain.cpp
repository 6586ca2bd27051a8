/*
 * Creates the window, starts the presentation and runs its loop. Messages are handled first, and a
 * frame is drawn only when the queue is empty. Keys and window events reach WndProc, which changes
 * g_state directly or through the page turns; IdlePass reads that state to choose the next frame.
 * Closing runs from WM_CLOSE through DestroyWindow and WM_DESTROY to the WM_QUIT that ends the
 * loop.
 */
#include "demo.h"

AppState g_state = STATE_NONE;
int g_page = 0;
int g_fadeCount = FADE_FRAMES;
HWND g_hWnd = nullptr;
FMUSIC_MODULE* g_song = nullptr;
Stopwatch g_timer;

static const char* const CLASS_NAME = "VorWin";
static const char* const WINDOW_TITLE = "Pelgar's Dava Demo VediziZad by Vortane/Quoxel";

// One pass of the loop with nothing to handle: at most one frame.
static void IdlePass()
{
    if (g_state == STATE_INIT)
        g_state = STATE_SHOW;
    if (g_state == STATE_SHOW)
        RenderFrame();
    // Tested after STATE_SHOW, because the last FadeFrame switches back to STATE_SHOW and has
    // already drawn; the other order would draw twice in that pass.
    if (g_state == STATE_FADE)
        FadeFrame();
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow)
{
    WNDCLASSEXA wc;
    wc.cbSize = sizeof(WNDCLASSEXA);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = CLASS_NAME;
    wc.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
    RegisterClassExA(&wc);

    // Centres the 640 x 480 window: on a 1920 x 1080 screen it starts at (640, 300).
    g_hWnd = CreateWindowExA(0, CLASS_NAME, WINDOW_TITLE, WS_POPUP, (GetSystemMetrics(SM_CXSCREEN) - 640) >> 1,
                             (GetSystemMetrics(SM_CYSCREEN) - 480) >> 1, 640, 480, nullptr, nullptr, instance, nullptr);
    // Without a window nothing could ever post the close request that ends
    // the loop, so leave now, as the close would.
    if (!g_hWnd)
        return 0;

    ShowWindow(g_hWnd, cmdShow);
    UpdateWindow(g_hWnd);

    InitDemo();
    // Set even when InitDemo aborted. The WM_CLOSE it posted is taken from the queue before an
    // idle pass can run, so no frame is drawn without g_gfx.
    g_state = STATE_INIT;

    MSG msg;
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return static_cast<int>(msg.wParam);
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            IdlePass();
        }
    }
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_ESCAPE:
            PostMessageA(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case VK_LEFT:
            PrevPage();
            return 0;
        case VK_RIGHT:
            NextPage();
            return 0;
        }
        break;
    case WM_CLOSE:
        // With this state IdlePass draws nothing more, which matters because ShutdownDemo deletes
        // the g_gfx that RenderFrame uses.
        g_state = STATE_CLOSING;
        ShutdownDemo();
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_MOVE:
        // g_gfx is null before InitDemo and after ShutdownDemo, and a move may arrive then.
        if (g_gfx)
            g_gfx->WindowMoved();
        return 0;
    case WM_ACTIVATE:
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
