// The Windows back end on Windows (or Wine): the graphics class's contract on
// whichever surface store started (wine_smoke.sh runs this once on DirectDraw
// and once on GDI), the exported accessors, the music calls on libopenmpt,
// and a UTF-8 readme drawn by the real GDI's wide calls. Run in a folder holding make_png_fixtures.py's files and
// chiptune2.it.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <fmod.h>

#include <gtest/gtest.h>

#include "pages.h"
#include "surface_contract.h"
#include "surfaces.h"
#include "vorgfx.h"

namespace {

void UseTheStoreThatStarts()
{
}

const StoreUnderTest STORES[] = {{"windows", UseTheStoreThatStarts, UseTheStoreThatStarts}};

}  // namespace

std::string ContractFixture(const std::string& name)
{
    return name;
}

INSTANTIATE_TEST_SUITE_P(WindowsStores, SurfaceContract,
                         testing::Combine(testing::ValuesIn(STORES), testing::ValuesIn(ContractCases())),
                         ContractCaseName);

namespace {

TEST(WindowsExports, TheAccessorsAreExportedAndReadTheObject)
{
    ASSERT_NE(ContractWindow(), nullptr);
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

// What the window shows at a point, read back from the screen, as "r,g,b"
// with each channel rounded to 5 bits, the frame's own depth: a display may
// widen 5 bits to 8 by shifting or by repeating the top bits.
std::string Shown(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return std::to_string(GetRValue(colour) >> 3) + "," + std::to_string(GetGValue(colour) >> 3) + "," +
           std::to_string(GetBValue(colour) >> 3);
}

TEST(WindowsStores, AMoveShowsBlackBeforeTheFirstFlipAndTheLastFrameAfter)
{
    HWND window = ContractWindow();
    ASSERT_NE(window, nullptr);
    HDC dc = GetDC(window);
    RECT all{0, 0, 640, 480};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(window, dc);
    ASSERT_EQ(Shown(window, 320, 240), "31,31,31");

    VorGFX gfx(640, 480, 16, 1, 2);
    gfx.ClearSurf(0xF800, gfx.BackBuffer);  // red, composed but not flipped
    gfx.WindowMoved();
    for (POINT p : {POINT{0, 0}, POINT{320, 240}, POINT{639, 479}})
        EXPECT_EQ(Shown(window, p.x, p.y), "0,0,0") << p.x << "," << p.y;

    // DirectDraw draws past GDI, which cannot read it back; the smoke test's
    // screenshots see its frames. GDI's can be read here.
    if (GetModuleHandleA("ddraw.dll"))
        return;
    gfx.Flip();
    EXPECT_EQ(Shown(window, 0, 0), "31,0,0");
    gfx.ClearSurf(0x001F, gfx.BackBuffer);
    gfx.Flip();
    gfx.WindowMoved();
    for (POINT p : {POINT{0, 0}, POINT{639, 479}})
        EXPECT_EQ(Shown(window, p.x, p.y), "0,0,31") << p.x << "," << p.y;
}

// A page of a readme, rendered by the program into a new page surface of
// g_gfx, as row after row of pixels.
std::vector<WORD> RenderedPage(const std::string& bytes)
{
    const std::string path = "windows-platform-test-readme.txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    IDirectDrawSurface7* surface = nullptr;
    EXPECT_EQ(g_gfx->CreateSurface(TEXT_W, TEXT_H, &surface), 0);
    g_gfx->ClearSurf(0, surface);
    RenderPage(surface, path.c_str(), 0, 19);
    std::vector<WORD> pixels(static_cast<std::size_t>(TEXT_W) * TEXT_H);
    g_gfx->Lock(surface);
    for (int y = 0; g_gfx->LockedMem && y < TEXT_H; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * TEXT_W, g_gfx->LockedMem + y * g_gfx->LockedPitch,
                    TEXT_W * sizeof(WORD));
    g_gfx->UnLock(surface);
    g_gfx->ReleaseSurface(surface);
    DeleteFileA(path.c_str());
    return pixels;
}

// Rows 36 to 51 of a page: its second line.
std::vector<WORD> SecondLine(const std::vector<WORD>& page)
{
    return std::vector<WORD>(page.begin() + 36 * TEXT_W, page.begin() + 52 * TEXT_W);
}

TEST(WindowsText, AUtf8ReadmeShowsItsGreekAndTheSameLatinAsWindows1252)
{
    ASSERT_NE(ContractWindow(), nullptr);
    VorGFX gfx(640, 480, 16, 1, 2);
    g_gfx = &gfx;
    const std::vector<WORD> utf8 = RenderedPage("Gr\xC3\xBC\xC3\x9F"
                                                "e, caf\xC3\xA9\r\n\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\r\n");
    const std::vector<WORD> windows1252 = RenderedPage("Gr\xFC\xDF"
                                                       "e, caf\xE9\r\n????\r\n");
    const std::vector<WORD> blank(SecondLine(utf8).size(), 0);
    g_gfx = nullptr;
    EXPECT_TRUE(std::equal(utf8.begin(), utf8.begin() + 36 * TEXT_W, windows1252.begin())) << "the first line";
    EXPECT_NE(SecondLine(utf8), SecondLine(windows1252)) << "Greek, not question marks";
    EXPECT_NE(SecondLine(utf8), blank) << "Greek, not nothing";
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
