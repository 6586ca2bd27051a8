/*
 * Starts the real program around each test, headless and in a temporary folder, and puts the
 * working directory back afterwards.
 */
#include "demo_fixture.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "crossfade_recorder.h"
#include "headless_display.h"

DWORD PixelAt(IDirectDrawSurface7* surface, int x, int y)
{
    g_gfx->Lock(surface);
    BYTE* mem = g_gfx->LockedMem;
    const LONG pitch = g_gfx->LockedPitch;
    DWORD value = 0;
    // Pixels are 16 bits wide, hence x * 2; without locked memory the answer stays 0.
    if (mem)
        value = *reinterpret_cast<WORD*>(mem + y * pitch + x * 2);
    g_gfx->UnLock(surface);
    return value;
}

void DemoTest::SetUp()
{
    char pattern[] = "/tmp/intro-app-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
    m_oldFolder = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(m_folder.c_str()), 0);

    // These globals outlive a test, so values left by the previous one are reset before start-up.
    g_state = STATE_NONE;
    g_page = 0;
    g_fadeCount = FADE_FRAMES;
    g_crossFadeCalls.clear();

    ASSERT_TRUE(OpenHeadlessWindow(WndProc, "test"));
    g_hWnd = HeadlessWindow();
    InitDemo();
    g_state = STATE_INIT;
    ASSERT_NE(g_gfx, nullptr);
    for (int i = 0; i < PAGE_COUNT; ++i)
        g_gfx->ClearSurf(PAGE_COLOUR[i], g_pages[i]);
}

void DemoTest::TearDown()
{
    // A test may have shut down already; a second call finds nothing left to release.
    ShutdownDemo();
    StopHeadlessGraphics();
    if (!m_oldFolder.empty())
        chdir(m_oldFolder.c_str());
    std::filesystem::remove_all(m_folder);
}
