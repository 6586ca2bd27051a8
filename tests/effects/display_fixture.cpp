#include "display_fixture.h"

static LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

std::vector<WORD> ReadPixels(IDirectDrawSurface7* surface, int width, int height)
{
    std::vector<WORD> pixels;
    g_gfx->Lock(surface);
    const BYTE* mem = g_gfx->LockedMem;
    const LONG pitch = g_gfx->LockedPitch;
    if (mem != nullptr) {
        pixels.reserve(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; y++) {
            const BYTE* row = mem + static_cast<ptrdiff_t>(y) * pitch;
            for (int x = 0; x < width; x++)
                pixels.push_back(static_cast<WORD>(row[2 * x] | (row[2 * x + 1] << 8)));
        }
    }
    g_gfx->UnLock(surface);
    return pixels;
}

void WritePixels(IDirectDrawSurface7* surface, int width, int height, const std::vector<WORD>& pixels)
{
    g_gfx->Lock(surface);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            g_gfx->PutPixel(static_cast<WORD>(x), static_cast<WORD>(y), pixels[static_cast<size_t>(y) * width + x],
                            g_gfx->LockedMem, g_gfx->LockedPitch);
        }
    }
    g_gfx->UnLock(surface);
}

void DisplayTest::SetUp()
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = TestWindowProc;
    wc.lpszClassName = "VorWin";
    RegisterClassExA(&wc);
    g_hWnd = CreateWindowExA(0, "VorWin", "effects", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(g_hWnd, nullptr);
    g_gfx = new VorGFX(640, 480, 16, 1, 2);
    ASSERT_EQ(g_gfx->GetBpp(), 16);
}

void DisplayTest::TearDown()
{
    delete g_gfx;
    g_gfx = nullptr;
    if (g_hWnd != nullptr)
        DestroyWindow(g_hWnd);
    g_hWnd = nullptr;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

IDirectDrawSurface7* DisplayTest::MakeSurface(int width, int height)
{
    IDirectDrawSurface7* surface = nullptr;
    EXPECT_EQ(g_gfx->CreateSurface(static_cast<WORD>(width), static_cast<WORD>(height), &surface), 0);
    return surface;
}
