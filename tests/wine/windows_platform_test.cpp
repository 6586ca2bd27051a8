// The Windows back end on Windows (or Wine): the graphics class on whichever
// surface store started, LoadPNG on WIC, and the music calls on libopenmpt.
// Run in a folder holding make_png_fixtures.py's files and chiptune2.it.
#include <windows.h>

#include <fmod.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "textstyle.h"
#include "vorgfx.h"

namespace {

constexpr int SURFACE_W = 12;  // as make_png_fixtures.py
constexpr int SURFACE_H = 9;
constexpr std::uint16_t MARKER = 0xF81F;

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A shown 640 x 480 popup, as the program makes its own before the object;
// one for the whole run, because Wine waits for X to unmap a destroyed one.
HWND TestWindow()
{
    static HWND s_window = nullptr;
    if (s_window)
        return s_window;
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "WindowsPlatformTest";
    RegisterClassExA(&wc);
    s_window =
        CreateWindowExA(0, wc.lpszClassName, "test", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(s_window, SW_SHOWNORMAL);
    return s_window;
}

std::vector<std::uint16_t> ReadExpected(const std::string& name)
{
    std::ifstream file(name, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::uint16_t> values(bytes.size() / 2);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return values;
}

class WindowsGfx : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(TestWindow(), nullptr);
        m_gfx = std::make_unique<VorGFX>(640, 480, 16, 1, 2);
    }

    IDirectDrawSurface7* Make(int width, int height)
    {
        IDirectDrawSurface7* surface = nullptr;
        EXPECT_EQ(m_gfx->CreateSurface(static_cast<WORD>(width), static_cast<WORD>(height), &surface), 0);
        return surface;
    }

    std::vector<std::uint16_t> Pixels(IDirectDrawSurface7* surface, int width, int height)
    {
        std::vector<std::uint16_t> out;
        m_gfx->Lock(surface);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint16_t*>(m_gfx->LockedMem + y * m_gfx->LockedPitch);
            out.insert(out.end(), row, row + width);
        }
        m_gfx->UnLock(surface);
        return out;
    }

    void Fill(IDirectDrawSurface7* surface, int width, int height, std::uint16_t (*value)(int, int))
    {
        m_gfx->Lock(surface);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                m_gfx->PutPixel(static_cast<WORD>(x), static_cast<WORD>(y), value(x, y), m_gfx->LockedMem,
                                m_gfx->LockedPitch);
        m_gfx->UnLock(surface);
    }

    std::unique_ptr<VorGFX> m_gfx;
};

TEST_F(WindowsGfx, NewSurfacesAreBlackAndClearSetsEveryPixel)
{
    IDirectDrawSurface7* surface = Make(7, 5);
    EXPECT_EQ(Pixels(surface, 7, 5), std::vector<std::uint16_t>(35, 0));
    m_gfx->ClearSurf(0x1234ABCD, surface);
    EXPECT_EQ(Pixels(surface, 7, 5), std::vector<std::uint16_t>(35, 0xABCD));
}

TEST_F(WindowsGfx, SurfaceLifeFollowsTheContract)
{
    IDirectDrawSurface7* surface = nullptr;
    EXPECT_EQ(m_gfx->CreateSurface(0, 5, &surface), -1);
    EXPECT_EQ(surface, nullptr);
    EXPECT_EQ(m_gfx->CreateSurface(16385, 1, &surface), -1);
    EXPECT_EQ(surface, nullptr);

    EXPECT_EQ(m_gfx->ReleaseSurface(nullptr), -1);
    EXPECT_EQ(m_gfx->ReleaseSurface(m_gfx->BackBuffer), -1);
    surface = Make(4, 4);
    EXPECT_EQ(m_gfx->ReleaseSurface(surface), 0);
    EXPECT_EQ(m_gfx->ReleaseSurface(surface), -1);

    m_gfx->Lock(nullptr);
    EXPECT_EQ(m_gfx->LockedMem, nullptr);
    EXPECT_EQ(m_gfx->LockedPitch, 0);
    EXPECT_EQ(m_gfx->GetDC(nullptr), nullptr);
    m_gfx->ClearSurf(0, nullptr);
    m_gfx->Blt(nullptr, m_gfx->BackBuffer);
    m_gfx->LoadPNG("rgb8.png", nullptr);
    m_gfx->Flip();
    m_gfx->WindowMoved();
}

// What each blit must leave in a 6 x 5 destination of 0x1111 from a 4 x 3
// source of distinct values, worked out pixel by pixel from the contract.
struct BlitCase {
    const char* name;
    RECT rect;
    bool keyed;
    DWORD keyLow, keyHigh;
};

std::uint16_t SourceValue(int x, int y)
{
    // Row 1 holds the values 0, 1, 2, 3 for the key to skip.
    return static_cast<std::uint16_t>(y == 1 ? x : 0x100 + 16 * y + x);
}

class WindowsBlit : public WindowsGfx, public testing::WithParamInterface<BlitCase> {};

TEST_P(WindowsBlit, CopiesWhatTheRectAndTheSurfacesHold)
{
    const BlitCase& c = GetParam();
    IDirectDrawSurface7* dest = Make(6, 5);
    IDirectDrawSurface7* source = Make(4, 3);
    m_gfx->ClearSurf(0x1111, dest);
    Fill(source, 4, 3, SourceValue);
    if (c.keyed) {
        m_gfx->SetColorKey(c.keyLow, c.keyHigh, source);
        m_gfx->BltKey(c.rect, dest, source);
    } else {
        m_gfx->Blt(c.rect, dest, source);
    }

    std::vector<std::uint16_t> want;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            const int sx = x - c.rect.left;
            const int sy = y - c.rect.top;
            const bool covered = x < c.rect.right && y < c.rect.bottom && sx >= 0 && sy >= 0 && sx < 4 && sy < 3;
            const std::uint16_t value = covered ? SourceValue(sx, sy) : 0;
            const bool skipped = c.keyed && value >= c.keyLow && value <= c.keyHigh;
            want.push_back(covered && !skipped ? value : 0x1111);
        }
    }
    EXPECT_EQ(Pixels(dest, 6, 5), want);
}

INSTANTIATE_TEST_SUITE_P(
    Rects, WindowsBlit,
    testing::Values(BlitCase{"inside", {1, 1, 5, 4}, false, 0, 0}, BlitCase{"offTopLeft", {-2, -1, 2, 2}, false, 0, 0},
                    BlitCase{"offBottomRight", {4, 3, 100, 100}, false, 0, 0},
                    BlitCase{"rectSmallerThanSource", {1, 1, 3, 3}, false, 0, 0},
                    BlitCase{"empty", {2, 2, 2, 5}, false, 0, 0}, BlitCase{"wholeBeyond", {7, 0, 12, 5}, false, 0, 0},
                    BlitCase{"keyZero", {1, 1, 6, 5}, true, 0, 0}, BlitCase{"keyRange", {0, 0, 6, 5}, true, 1, 2}),
    [](const testing::TestParamInfo<BlitCase>& info) { return std::string(info.param.name); });

TEST_F(WindowsGfx, ASurfaceBlittedOntoItselfReadsWhatItWas)
{
    IDirectDrawSurface7* surface = Make(6, 5);
    auto value = [](int x, int y) { return static_cast<std::uint16_t>(x + 10 * y + 1); };
    Fill(surface, 6, 5, value);
    m_gfx->Blt(m_gfx->Rect(1, 1, 6, 5), surface, surface);
    std::vector<std::uint16_t> want;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            want.push_back(x >= 1 && y >= 1 ? value(x - 1, y - 1) : value(x, y));
    EXPECT_EQ(Pixels(surface, 6, 5), want);
}

TEST_F(WindowsGfx, TextDrawnOnASurfaceContextLandsInItsPixels)
{
    IDirectDrawSurface7* surface = Make(200, 30);
    HDC dc = m_gfx->GetDC(surface);
    ASSERT_NE(dc, nullptr);
    // DirectDraw's rule: a surface that lends a context cannot be locked.
    m_gfx->Lock(surface);
    EXPECT_EQ(m_gfx->LockedMem, nullptr);
    TextStyle style;
    style.Set("Verdana", 10, 0xFABA0E, 0x000000, 0, 0, 0, 0);
    style.Draw("Amber", dc, 2, 2);
    m_gfx->ReleaseDC(surface, dc);

    int amber = 0;
    for (std::uint16_t p : Pixels(surface, 200, 30))
        amber += p == 0xFDC1;  // 0xFABA0E cut to 5-6-5
    EXPECT_GT(amber, 10);
}

class WindowsPng : public WindowsGfx, public testing::WithParamInterface<const char*> {};

TEST_P(WindowsPng, DecodesIntoTheSurfaceAsWorkedOut)
{
    const std::string name = GetParam();
    IDirectDrawSurface7* surface = Make(SURFACE_W, SURFACE_H);
    m_gfx->ClearSurf(MARKER, surface);
    m_gfx->LoadPNG((name + ".png").c_str(), surface);
    const std::vector<std::uint16_t> want = ReadExpected(name + ".expected");
    ASSERT_EQ(want.size(), static_cast<std::size_t>(SURFACE_W * SURFACE_H)) << "no fixture for " << name;
    EXPECT_EQ(Pixels(surface, SURFACE_W, SURFACE_H), want);
}

INSTANTIATE_TEST_SUITE_P(Formats, WindowsPng,
                         testing::Values("rgb8", "rgba8", "gray8", "gray_alpha8", "rgb16", "palette_trns", "interlaced",
                                         "larger", "smaller"));

class WindowsBadPng : public WindowsGfx, public testing::WithParamInterface<const char*> {};

TEST_P(WindowsBadPng, LeavesTheSurfaceAsItWas)
{
    IDirectDrawSurface7* surface = Make(SURFACE_W, SURFACE_H);
    m_gfx->ClearSurf(MARKER, surface);
    m_gfx->LoadPNG(GetParam(), surface);
    EXPECT_EQ(Pixels(surface, SURFACE_W, SURFACE_H), std::vector<std::uint16_t>(SURFACE_W * SURFACE_H, MARKER));
}

INSTANTIATE_TEST_SUITE_P(Files, WindowsBadPng,
                         testing::Values("missing.png", "bad_empty.png", "bad_text.png", "bad_truncated_header.png",
                                         "bad_truncated_data.png", "bad_corrupt_data.png", "bad_oversized.png"));

TEST(WindowsExports, TheAccessorsAreExportedAndReadTheObject)
{
    ASSERT_NE(TestWindow(), nullptr);
    VorGFX gfx(640, 480, 16, 1, 2);
    HMODULE self = GetModuleHandleA(nullptr);
    auto bpp = reinterpret_cast<BYTE (*)(const VorGFX*)>(reinterpret_cast<void*>(GetProcAddress(self, "GetBpp")));
    auto x = reinterpret_cast<WORD (*)(const VorGFX*)>(reinterpret_cast<void*>(GetProcAddress(self, "GetScreenX")));
    auto y = reinterpret_cast<WORD (*)(const VorGFX*)>(reinterpret_cast<void*>(GetProcAddress(self, "GetScreenY")));
    ASSERT_TRUE(bpp && x && y);
    EXPECT_EQ(bpp(&gfx), 16);
    EXPECT_EQ(x(&gfx), 640);
    EXPECT_EQ(y(&gfx), 480);
    EXPECT_EQ(x(nullptr), 0);
}

TEST(WindowsMusic, LoadsTheModuleAndRefusesWhatIsNotOne)
{
    FMUSIC_MODULE* song = FMUSIC_LoadSong("chiptune2.it");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(FMUSIC_LoadSong("missing.it"), nullptr);
    EXPECT_EQ(FMUSIC_LoadSong("bad_text.png"), nullptr);
    EXPECT_EQ(FMUSIC_LoadSong(nullptr), nullptr);

    // With a device the song plays; without one (a headless Wine) nothing
    // does, and every call still answers.
    const bool device = FSOUND_Init(44100, 32, 0) != 0;
    EXPECT_EQ(FMUSIC_PlaySong(song) != 0, device);
    EXPECT_EQ(FMUSIC_IsPlaying(song) != 0, device);
    EXPECT_TRUE(FMUSIC_StopSong(song));
    EXPECT_FALSE(FMUSIC_IsPlaying(song));
    EXPECT_TRUE(FMUSIC_FreeSong(song));
    FSOUND_Close();
    FSOUND_Close();
}

}  // namespace
