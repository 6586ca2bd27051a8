#include "text_fixture.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>

namespace {

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

void TextTest::SetUp()
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = TestWindowProc;
    wc.lpszClassName = "TextTestWindow";
    RegisterClassExA(&wc);  // 0 once it is registered; the class stays
    m_window =
        CreateWindowExA(0, "TextTestWindow", "text test", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    g_gfx = new VorGFX(640, 480, 16, 1, 2);
}

void TextTest::TearDown()
{
    delete g_gfx;
    g_gfx = nullptr;
    if (m_window)
        DestroyWindow(m_window);
}

IDirectDrawSurface7* TextTest::Surface(int width, int height)
{
    IDirectDrawSurface7* surface = nullptr;
    EXPECT_EQ(g_gfx->CreateSurface(static_cast<WORD>(width), static_cast<WORD>(height), &surface), 0);
    return surface;
}

std::vector<std::uint16_t> TextTest::Pixels(IDirectDrawSurface7* surface, int width, int height)
{
    std::vector<std::uint16_t> out(static_cast<std::size_t>(width) * height);
    g_gfx->Lock(surface);
    for (int y = 0; y < height; ++y) {
        std::memcpy(&out[static_cast<std::size_t>(y) * width], g_gfx->LockedMem + y * g_gfx->LockedPitch,
                    static_cast<std::size_t>(width) * 2);
    }
    g_gfx->UnLock(surface);
    return out;
}

std::string TextTest::WriteFile(const std::string& bytes)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = testing::TempDir() + test->test_suite_name() + "_" + test->name() + "_" +
                             std::to_string(m_files++) + ".txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

RECT InkBox(const std::vector<std::uint16_t>& pixels, int width, std::uint16_t background)
{
    RECT box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == background)
            continue;
        const LONG x = static_cast<LONG>(i % width);
        const LONG y = static_cast<LONG>(i / width);
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
    return box;
}
