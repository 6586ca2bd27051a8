/*
 * Builds the window and graphics object that the graphics tests run on, and reads and writes
 * surface pixels for them. SetUp makes the window before the object, and TearDown undoes them in
 * reverse. The pixel helpers each lock the surface, copy through LockedMem and LockedPitch, and
 * unlock again, so they must not be called on a surface the test has already locked.
 */
#include "gfx_fixture.h"

#include <cstring>

namespace {

const char* const TEST_CLASS = "GfxTestWindow";

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

TestWindow::TestWindow()
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = TestWindowProc;
    wc.lpszClassName = TEST_CLASS;
    RegisterClassExA(&wc);  // 0 once it is registered; the class stays
    m_hwnd = CreateWindowExA(0, TEST_CLASS, "gfx test", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                             nullptr, nullptr);
}

TestWindow::~TestWindow()
{
    if (m_hwnd) {
        DestroyWindow(m_hwnd);
    }
}

void GfxTest::SetUp()
{
    m_window = std::make_unique<TestWindow>();
    // A failure here returns from SetUp, so the graphics object is not started without a window.
    ASSERT_NE(m_window->Handle(), nullptr);
    m_gfx = std::make_unique<VorGFX>(640, 480, 16, 1, 2);
}

// The object goes before its window, as in the program.
void GfxTest::TearDown()
{
    m_gfx.reset();
    m_window.reset();
}

IDirectDrawSurface7* GfxTest::MakeSurface(WORD width, WORD height)
{
    IDirectDrawSurface7* surface = nullptr;
    // These checks only record the failure; the caller still gets the null pointer back.
    EXPECT_EQ(m_gfx->CreateSurface(width, height, &surface), 0);
    EXPECT_NE(surface, nullptr);
    return surface;
}

std::uint16_t GfxTest::PixelAt(IDirectDrawSurface7* surface, int x, int y)
{
    m_gfx->Lock(surface);
    std::uint16_t value;
    // LockedPitch counts bytes and a pixel takes two: with a pitch of 1280, pixel (10, 10) starts
    // at byte 12820. The coordinates are not checked, so they must lie on the surface.
    std::memcpy(&value, m_gfx->LockedMem + y * m_gfx->LockedPitch + x * 2, sizeof value);
    m_gfx->UnLock(surface);
    return value;
}

void GfxTest::SetPixel(IDirectDrawSurface7* surface, int x, int y, std::uint16_t value)
{
    m_gfx->Lock(surface);
    std::memcpy(m_gfx->LockedMem + y * m_gfx->LockedPitch + x * 2, &value, sizeof value);
    m_gfx->UnLock(surface);
}

std::vector<std::uint16_t> GfxTest::Pixels(IDirectDrawSurface7* surface, int width, int height)
{
    std::vector<std::uint16_t> out(static_cast<std::size_t>(width) * height);
    m_gfx->Lock(surface);
    for (int y = 0; y < height; ++y) {
        // Copied row by row because the pitch, not the width, gives the distance between rows in
        // the surface, while the result is packed without gaps.
        std::memcpy(&out[static_cast<std::size_t>(y) * width], m_gfx->LockedMem + y * m_gfx->LockedPitch,
                    static_cast<std::size_t>(width) * 2);
    }
    m_gfx->UnLock(surface);
    return out;
}
