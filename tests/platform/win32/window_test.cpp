/*
 * Checks window classes, the life of a window from creation to destruction, screen metrics and the
 * brush that fills a shown window. Many tests look from two sides: at the messages RecordingProc
 * logged, and at the SDL window behind the handle, reached through NewestSdlWindowForTesting.
 * Registered classes outlast the test that made them, so tests that register their own use names
 * of their own. The tests without a display run in a child process, because they need SDL video
 * not to have started.
 */
#include <cstdlib>
#include <string>

#include "saved_frames.h"
#include "win32_test_window.h"

namespace {

// WM_MOVE packs x into the low 16 bits, and LOWORD gives them back unsigned. An x of -80 arrives
// as 65456, and the cast to short makes it -80 again.
short LowSigned(LPARAM l)
{
    return static_cast<short>(LOWORD(l));
}

// The same for y in the high half, where -60 arrives as 65476.
short HighSigned(LPARAM l)
{
    return static_cast<short>(HIWORD(l));
}

TEST(Win32WindowClass, RejectsIncompleteOrRepeatedRegistrations)
{
    EXPECT_EQ(RegisterClassExA(nullptr), 0);

    WNDCLASSEXA noProc{};
    noProc.lpszClassName = "NoProc";
    EXPECT_EQ(RegisterClassExA(&noProc), 0);

    WNDCLASSEXA noName{};
    noName.lpfnWndProc = DefWindowProcA;
    EXPECT_EQ(RegisterClassExA(&noName), 0);
    noName.lpszClassName = "";
    EXPECT_EQ(RegisterClassExA(&noName), 0);

    WNDCLASSEXA first{};
    first.lpfnWndProc = DefWindowProcA;
    first.lpszClassName = "Registered.Once";
    EXPECT_NE(RegisterClassExA(&first), 0);
    // Class names are compared without regard to case, so this is the same class again and is
    // refused.
    first.lpszClassName = "REGISTERED.ONCE";
    EXPECT_EQ(RegisterClassExA(&first), 0);
}

TEST(Win32Resources, StockHandlesExistOnlyForIntegerNamesWithoutInstance)
{
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
    EXPECT_EQ(LoadIconA(nullptr, "named"), nullptr);
    // The instance is only a non-null value: with one given, even an integer name finds no stock
    // icon.
    EXPECT_EQ(LoadIconA(reinterpret_cast<HINSTANCE>(1), IDI_APPLICATION), nullptr);
}

using Win32Window = Win32Test;

TEST_F(Win32Window, CreationSendsCreateSizeAndMoveBeforeReturning)
{
    struct Case {
        int x, y;
    };
    // A screen smaller than the window gives a negative corner.
    for (const Case c : {Case{10, 20}, Case{-80, -60}, Case{0, 0}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Clears what the fixture or the last round left, such as the WM_DESTROY from the end of
        // the loop body.
        g_log.clear();
        HWND hwnd = MakeWindow(c.x, c.y);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(LoggedCodes(), (std::vector<UINT>{WM_CREATE, WM_SIZE, WM_MOVE}));
        for (const LoggedMessage& m : g_log)
            EXPECT_EQ(m.hwnd, hwnd);
        // The check of the codes above does not stop the test. If WM_MOVE is missing, at(0) throws
        // and the test fails, where an index would read past the end.
        const LoggedMessage move = Logged(WM_MOVE).at(0);
        EXPECT_EQ(LowSigned(move.lParam), c.x);
        EXPECT_EQ(HighSigned(move.lParam), c.y);
        EXPECT_EQ(Logged(WM_SIZE).at(0).lParam, MAKELPARAM(64, 48));

        int hostX = 0, hostY = 0;
        SDL_GetWindowPosition(NewestSdlWindowForTesting(), &hostX, &hostY);
        EXPECT_EQ(hostX, c.x);
        EXPECT_EQ(hostY, c.y);
        // TearDown will destroy this handle once more, which is harmless: a dead handle just gives
        // FALSE.
        DestroyWindow(hwnd);
    }
}

TEST_F(Win32Window, PopupIsBorderlessHiddenAndTitledFromAnsi)
{
    // The title comes in as single-byte ANSI text and SDL holds UTF-8, so the byte E9 must become
    // the pair C3 A9. The space after the escape matters, since a hex escape takes in every hex
    // digit that follows it.
    ASSERT_NE(MakeWindow(0, 0, WS_POPUP, "Caf\xE9 by Someone/Group"), nullptr);
    const Uint32 flags = SDL_GetWindowFlags(NewestSdlWindowForTesting());
    EXPECT_TRUE(flags & SDL_WINDOW_BORDERLESS);
    EXPECT_TRUE(flags & SDL_WINDOW_HIDDEN);
    EXPECT_STREQ(SDL_GetWindowTitle(NewestSdlWindowForTesting()), "Caf\xC3\xA9 by Someone/Group");

    // Style 0 lacks WS_POPUP, so this window has a border. It is now the newest one, and the flags
    // read next are its own.
    ASSERT_NE(MakeWindow(0, 0, 0), nullptr);
    EXPECT_FALSE(SDL_GetWindowFlags(NewestSdlWindowForTesting()) & SDL_WINDOW_BORDERLESS);
}

TEST_F(Win32Window, ClassIsFoundByNameInAnyCaseOrByAtom)
{
    WNDCLASSEXA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "ByAtom";
    const WORD atom = RegisterClassExA(&wc);
    ASSERT_NE(atom, 0);
    // MAKEINTRESOURCEA puts the atom's number where the name pointer would go.
    HWND byAtom =
        CreateWindowExA(0, MAKEINTRESOURCEA(atom), "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(byAtom, nullptr);
    // Made without MakeWindow, so TearDown does not know this window and the test has to destroy
    // it.
    DestroyWindow(byAtom);
    EXPECT_NE(MakeWindow(), nullptr);

    HWND byName = CreateWindowExA(0, "win32testwindow", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(byName, nullptr);
    DestroyWindow(byName);
}

TEST_F(Win32Window, UnknownClassGivesNoWindow)
{
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(CreateWindowExA(0, nullptr, "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(NewestSdlWindowForTesting(), nullptr);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(Win32Window, CreateAnsweredWithMinusOneDestroysTheWindow)
{
    g_onMessage = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        return message == WM_CREATE ? -1 : DefWindowProcA(hwnd, message, wParam, lParam);
    };
    EXPECT_EQ(MakeWindow(), nullptr);
    // Creation stops at the refused WM_CREATE: no size or move follows, but the procedure still
    // gets its WM_DESTROY. MakeWindow gets null and so records nothing for TearDown.
    EXPECT_EQ(LoggedCodes(), (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
    EXPECT_EQ(NewestSdlWindowForTesting(), nullptr);
}

TEST_F(Win32Window, ShowAndHideReportVisibilityAndActivateOnce)
{
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    g_log.clear();

    // ShowWindow returns whether the window was visible before the call, not whether it worked, so
    // the first show gives FALSE.
    EXPECT_FALSE(ShowWindow(hwnd, SW_SHOWDEFAULT));
    EXPECT_TRUE(SDL_GetWindowFlags(NewestSdlWindowForTesting()) & SDL_WINDOW_SHOWN);
    EXPECT_TRUE(UpdateWindow(hwnd));
    // Already visible, so this returns TRUE and sends nothing. The log still holds just the pair
    // from the first show.
    EXPECT_TRUE(ShowWindow(hwnd, SW_SHOW));
    ASSERT_EQ(LoggedCodes(), (std::vector<UINT>{WM_SHOWWINDOW, WM_ACTIVATE}));
    EXPECT_EQ(g_log[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(g_log[1].wParam, static_cast<WPARAM>(WA_ACTIVE));

    g_log.clear();
    EXPECT_TRUE(ShowWindow(hwnd, SW_HIDE));
    EXPECT_TRUE(SDL_GetWindowFlags(NewestSdlWindowForTesting()) & SDL_WINDOW_HIDDEN);
    EXPECT_FALSE(ShowWindow(hwnd, SW_HIDE));
    ASSERT_EQ(LoggedCodes(), (std::vector<UINT>{WM_SHOWWINDOW, WM_ACTIVATE}));
    EXPECT_EQ(g_log[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(g_log[1].wParam, static_cast<WPARAM>(WA_INACTIVE));

    EXPECT_FALSE(ShowWindow(nullptr, SW_SHOW));
    EXPECT_FALSE(UpdateWindow(nullptr));
}

TEST_F(Win32Window, VisibleStyleShowsAtCreation)
{
    ASSERT_NE(MakeWindow(0, 0, WS_POPUP | WS_VISIBLE), nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(NewestSdlWindowForTesting()) & SDL_WINDOW_SHOWN);
    EXPECT_EQ(LoggedCodes(), (std::vector<UINT>{WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE}));
}

TEST_F(Win32Window, DestroySendsDestroyOnceAndInvalidatesTheHandle)
{
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    bool hostDuringDestroy = false;
    // The lambda holds a reference to a local of this test. TearDown empties g_onMessage before it
    // destroys the remaining window, so the lambda does not run once that local is gone.
    g_onMessage = [&](HWND h, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_DESTROY) {
            // The SDL window must still exist while WM_DESTROY is handled, and be gone once
            // DestroyWindow returns.
            hostDuringDestroy = NewestSdlWindowForTesting() != nullptr;
            EXPECT_FALSE(DestroyWindow(h));  // already on its way out
        }
        return DefWindowProcA(h, message, wParam, lParam);
    };
    g_log.clear();

    EXPECT_TRUE(DestroyWindow(hwnd));
    // One entry only: the nested DestroyWindow was refused and sent no second WM_DESTROY.
    EXPECT_EQ(LoggedCodes(), (std::vector<UINT>{WM_DESTROY}));
    EXPECT_TRUE(hostDuringDestroy);
    EXPECT_EQ(NewestSdlWindowForTesting(), nullptr);

    g_log.clear();
    // From here the handle is dead. Each call must refuse it with FALSE or 0 and leave the
    // procedure alone.
    EXPECT_FALSE(DestroyWindow(hwnd));
    EXPECT_FALSE(DestroyWindow(nullptr));
    EXPECT_FALSE(UpdateWindow(hwnd));
    EXPECT_FALSE(ShowWindow(hwnd, SW_SHOW));
    EXPECT_EQ(SendToWindow(hwnd, WM_USER, 1, 2), 0);
    EXPECT_FALSE(PostMessageA(hwnd, WM_USER, 1, 2));
    EXPECT_TRUE(g_log.empty());

    // A new window never takes over the old handle.
    HWND next = MakeWindow();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, hwnd);
    EXPECT_FALSE(DestroyWindow(hwnd));
}

TEST_F(Win32Window, HostWindowIsTheNewestLiveWindow)
{
    HWND first = MakeWindow();
    // Taken before the second window exists, as from then on the newest one is another.
    SDL_Window* firstHost = NewestSdlWindowForTesting();
    HWND second = MakeWindow();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(NewestSdlWindowForTesting(), firstHost);
    DestroyWindow(second);
    EXPECT_EQ(NewestSdlWindowForTesting(), firstHost);
}

TEST(Win32SystemMetrics, ScreenSizeIsThePrimaryDisplayMode)
{
    // SDL reports a display mode only once its video is running, and nothing in this test starts
    // it directly. The metrics are therefore read before SDL is asked.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    EXPECT_EQ(width, mode.w);
    EXPECT_EQ(height, mode.h);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_EQ(GetSystemMetrics(2), 0);
    EXPECT_EQ(GetSystemMetrics(-1), 0);
}

// Runs in a fresh process, since SDL video may already be up in this one.
TEST(Win32NoDisplayDeathTest, WindowFailsAtOnceWithOneLineAndMetricsAreZero)
{
    // This style starts the test program anew for the child, where a plain fork would inherit any
    // SDL video already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 if the width, the window and the SDL window are all absent. The
    // pattern is anchored at both ends, so the error output must be a single line although both
    // the metrics and the window failed.
    EXPECT_EXIT(
        {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            WNDCLASSEXA wc{};
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "Headless";
            RegisterClassExA(&wc);
            const int width = GetSystemMetrics(SM_CXSCREEN);
            HWND hwnd = CreateWindowExA(0, "Headless", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
            std::exit(width == 0 && hwnd == nullptr && NewestSdlWindowForTesting() == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "^cannot open a window: [^\n]*\n$");
}

// SDL falls back to its offscreen driver when no real one starts; that
// would be a window no one can see.
TEST(Win32NoDisplayDeathTest, UnreachableDisplayIsNoDisplay)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With the Wayland variable gone, DISPLAY names a server that is not expected to answer. A
    // width other than 0 would mean that some driver started anyway. The empty pattern accepts
    // whatever the child prints.
    EXPECT_EXIT(
        {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("WAYLAND_DISPLAY");
            setenv("DISPLAY", ":31999", 1);
            std::exit(GetSystemMetrics(SM_CXSCREEN) == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Until the program draws, a shown window holds its class's brush, as
// Windows erases it; the null brush and no brush leave it alone.
TEST_F(Win32Window, AShownWindowIsFilledWithItsClassBrush)
{
    struct Case {
        const char* className;
        int brush;  // a stock object index, or -1 for none
        int shownFrames;
        std::uint8_t value;
    };
    // Rows with no shown frames never reach the pixel loop, so their value is not used.
    const Case cases[] = {{"Brush.Black", BLACK_BRUSH, 1, 0},
                          {"Brush.White", WHITE_BRUSH, 1, 255},
                          {"Brush.Null", NULL_BRUSH, 0, 0},
                          {"Brush.None", -1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = c.className;
        // NULL_BRUSH is a real stock object that paints nothing, while -1 leaves the class without
        // a brush. Both cases must show no frame.
        wc.hbrBackground = c.brush >= 0 ? static_cast<HBRUSH>(GetStockObject(c.brush)) : nullptr;
        RegisterClassExA(&wc);
        HWND hwnd =
            CreateWindowExA(0, c.className, "brush", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        // Set up after creation and just before the show, the step whose frames are counted.
        SavedFrames saved;
        ShowWindow(hwnd, SW_SHOW);
        const std::vector<ShownFrame> frames = saved.Frames();
        // Destroyed before the assertions, because a failed one leaves the test at once and
        // TearDown does not know this window.
        DestroyWindow(hwnd);
        ASSERT_EQ(static_cast<int>(frames.size()), c.shownFrames);
        for (const ShownFrame& frame : frames) {
            ASSERT_EQ(frame.width, 64);
            // Black is 0 and white 255 in each channel, so the order of the channels does not
            // matter.
            for (std::uint8_t channel : frame.bgr)
                ASSERT_EQ(channel, c.value);
        }
    }
}

}  // namespace
