#include <cmath>

#include <vector>

#include "demo_fixture.h"
#include "fractal.h"
#include "headless_display.h"
#include "testing/display_choice.h"
#include "testing/perf_counter_fake.h"

namespace {

class LifecycleTest : public DemoTest {};

void ExpectNothingLeft()
{
    EXPECT_EQ(g_gfx, nullptr);
    EXPECT_EQ(g_textLayer, nullptr);
    for (IDirectDrawSurface7* page : g_pages)
        EXPECT_EQ(page, nullptr);
    EXPECT_EQ(g_artwork, nullptr);
    EXPECT_EQ(g_fadeFrom, nullptr);
    EXPECT_EQ(g_fractal, nullptr);
    EXPECT_EQ(g_song, nullptr);
    EXPECT_EQ(g_sinTable, nullptr);
}

TEST_F(LifecycleTest, StartUpMakesEverySurfaceAndShutDownReleasesThemOnce)
{
    EXPECT_NE(g_textLayer, nullptr);
    EXPECT_NE(g_artwork, nullptr);
    EXPECT_NE(g_fadeFrom, nullptr);
    EXPECT_NE(g_fractal, nullptr);
    EXPECT_NE(g_sinTable, nullptr);
    EXPECT_EQ(g_song, nullptr) << "no module in the folder";

    ShutdownDemo();
    ExpectNothingLeft();
    ShutdownDemo();
    ExpectNothingLeft();
}

// The zoom window as DrawFractal draws it for t on its own.
std::vector<WORD> ZoomAt(float t)
{
    IDirectDrawSurface7* scratch = nullptr;
    g_gfx->CreateSurface(FRACTAL_W, FRACTAL_H, &scratch);
    DrawFractal(scratch, t);
    std::vector<WORD> pixels = ReadPixels(scratch, FRACTAL_W, FRACTAL_H);
    g_gfx->ReleaseSurface(scratch);
    return pixels;
}

TEST_F(LifecycleTest, TheFrameDrawsTheZoomAtTheTimedParameter)
{
    struct Case {
        LONGLONG ms;
        int tableIndex;  // the entry for the float ms * (1.0f / 3000.0f), worked out by hand
    };
    // The first frame (t = 0.5); 3 ms, where the float product falls just short
    // of 1 milliradian; 9 and 18 ms, which land on 3.00000003 and 6.00000005
    // (a constant a hair below 1/3000 gives 2 and 5); the end of the 18.85 s
    // cycle; and counts past 2^31 and near 2^32 ms, which must still read as
    // positive (715827875 and 1431655750 milliradians).
    const Case cases[] = {
        {0, 0}, {3, 0}, {9, 3}, {18, 6}, {18849, 6282}, {18850, 0}, {2147483648LL, 5685}, {4294967295LL, 5087}};
    const LONGLONG realFrequency = g_timer.ticksPerSecond;
    g_timer.ticksPerSecond = 1000000;  // read once, before the fake existed
    for (const Case& c : cases) {
        SetFakePerformanceCounter(1000000, 7000);
        g_timer.Start();
        SetFakePerformanceCounter(1000000, 7000 + c.ms * 1000);
        g_state = STATE_SHOW;
        RenderFrame();
        const std::vector<WORD> shown = ReadPixels(g_fractal, FRACTAL_W, FRACTAL_H);
        ClearFakePerformanceCounter();
        const float t = static_cast<float>((static_cast<double>(g_sinTable[c.tableIndex]) + 1.0) * 0.5);
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(shown, ZoomAt(t));
    }
    g_timer.ticksPerSecond = realFrequency;
}

TEST_F(LifecycleTest, AFailedGraphicsStartReleasesEverythingAndAsksToClose)
{
    ShutdownDemo();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}

    UseDisplayForTesting(TestDisplay::Failing);
    InitDemo();
    UseDisplayForTesting(TestDisplay::Live);
    ExpectNothingLeft();

    // A turn key that arrives before the close request is handled does nothing.
    NextPage();
    PrevPage();
    EXPECT_EQ(g_page, 0);

    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(msg.hwnd, g_hWnd);
    DispatchMessageA(&msg);
    EXPECT_EQ(g_state, STATE_CLOSING);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 0u);
}

TEST(WinMainTest, AFailedGraphicsStartEndsWithExitCodeZeroAndNoFrame)
{
    // A frame would need the graphics object; drawing one without it would
    // crash this test.
    UseDisplayForTesting(TestDisplay::Failing);
    const int code = WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
    UseDisplayForTesting(TestDisplay::Live);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(g_state, STATE_CLOSING);
    ExpectNothingLeft();
}

}  // namespace
