/*
 * Turns window messages into page turns and an orderly close. Escape only posts WM_CLOSE, so each
 * close takes the same path: state, resources, window, then the quit message.
 */
#include "demo.h"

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
        g_state = STATE_CLOSING;
        // Runs after the state change and while the window still exists.
        ShutdownDemo();
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_MOVE:
        if (g_gfx)
            g_gfx->WindowMoved();
        return 0;
    case WM_ACTIVATE:
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
