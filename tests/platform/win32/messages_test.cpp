/*
 * Puts messages into the queue by posting them, injecting keys or asking for a quit, then takes
 * them off with PeekMessageA and compares codes, order and results. Taking a message off and
 * running a window procedure are separate steps: DispatchMessageA, SendToWindow and DestroyWindow
 * are what reach RecordingProc, which logs the call in g_log and then hands it to g_onMessage or
 * the default procedure. Creating a window logs messages too, so tests that check the whole log
 * clear it after MakeWindow.
 */
#include "testing/input_inject.h"
#include "win32_test_window.h"

namespace {

using Win32Messages = Win32Test;

// The message codes PeekMessageA hands out, until the queue is empty.
std::vector<UINT> Retrieve(HWND filter = nullptr, UINT min = 0, UINT max = 0)
{
    std::vector<UINT> codes;
    MSG msg;
    // PeekMessageA returns TRUE for WM_QUIT as well, so the quit ends up in the list and does not
    // stop the loop. PM_REMOVE is what lets the loop end.
    while (PeekMessageA(&msg, filter, min, max, PM_REMOVE))
        codes.push_back(msg.message);
    return codes;
}

TEST_F(Win32Messages, PostedMessagesComeBackInPostingOrder)
{
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    g_log.clear();
    EXPECT_TRUE(PostMessageA(hwnd, WM_USER + 1, 11, 12));
    // A message without a window shares the queue with the window's own and keeps its place
    // between them.
    EXPECT_TRUE(PostMessageA(nullptr, WM_USER + 2, 0, 0));
    EXPECT_TRUE(PostMessageA(hwnd, WM_USER + 3, 0, 0));

    MSG msg;
    // PM_NOREMOVE leaves the message where it is, so the next call must return the same one.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, hwnd);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_EQ(msg.wParam, 11u);
    EXPECT_EQ(msg.lParam, 12);
    EXPECT_EQ(Retrieve(), (std::vector<UINT>{WM_USER + 2, WM_USER + 3}));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessageA(nullptr, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(g_log.empty()) << "retrieving must not dispatch";
}

TEST_F(Win32Messages, QuitComesOnceAfterEveryPostedMessageAndBeforeInput)
{
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    // The key goes in first but comes out last: input waits behind posted messages and the quit.
    ASSERT_TRUE(InjectKeyForTesting(VK_ESCAPE, true, false));
    PostMessageA(hwnd, WM_USER, 0, 0);
    // The quit is not queued in posting order. It is asked for before WM_USER + 1 and still comes
    // out after it.
    PostQuitMessage(7);
    PostMessageA(hwnd, WM_USER + 1, 0, 0);

    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    // Looking at the quit without removing it must not use it up; the removing call after it takes
    // it for good, and the key is next.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(static_cast<int>(msg.wParam), 7);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Win32Messages, FiltersSelectByWindowAndRange)
{
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    PostMessageA(nullptr, WM_USER, 0, 0);
    PostMessageA(hwnd, WM_USER + 5, 0, 0);
    PostMessageA(hwnd, WM_USER + 9, 0, 0);
    PostQuitMessage(0);

    // A window filter never yields WM_QUIT; a range does not hold it back.
    EXPECT_EQ(Retrieve(hwnd, WM_USER + 9, WM_USER + 9), (std::vector<UINT>{WM_USER + 9}));
    // The message without a window and the quit are both still waiting, and the window filter
    // passes over both.
    EXPECT_EQ(Retrieve(hwnd), (std::vector<UINT>{WM_USER + 5}));
    // The quit stays back here although a range does not exclude it, because WM_USER is still
    // queued. Once the next call has taken WM_USER, WM_QUIT follows, outside the range as it is.
    EXPECT_EQ(Retrieve(nullptr, WM_KEYDOWN, WM_KEYUP), (std::vector<UINT>{}));
    EXPECT_EQ(Retrieve(nullptr, WM_USER, WM_USER), (std::vector<UINT>{WM_USER, WM_QUIT}));
}

TEST_F(Win32Messages, DispatchCallsTheProcedureAndReturnsItsResult)
{
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    // The sum shows that both parameters arrive and that the result travels back through
    // RecordingProc: 40 + 2 gives 42.
    g_onMessage = [](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        return message == WM_USER ? static_cast<LRESULT>(wParam) + lParam : 0;
    };
    g_log.clear();
    PostMessageA(hwnd, WM_USER, 40, 2);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(DispatchMessageA(&msg), 42);
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0].hwnd, hwnd);
    EXPECT_EQ(g_log[0].wParam, 40u);
    // SendToWindow calls the procedure directly, without the queue. It adds a log entry, so the
    // log is checked before this.
    EXPECT_EQ(SendToWindow(hwnd, WM_USER, 1, 2), 3);
    EXPECT_EQ(SendToWindow(nullptr, WM_USER, 1, 2), 0);
    EXPECT_EQ(DispatchMessageA(nullptr), 0);
}

TEST_F(Win32Messages, MessagesToNoWindowOrADestroyedOneAreDropped)
{
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    PostMessageA(hwnd, WM_USER, 0, 0);
    PostMessageA(nullptr, WM_USER + 1, 0, 0);
    DestroyWindow(hwnd);
    // Drops the creation messages and the WM_DESTROY just logged, so that an entry found later can
    // only come from the dispatch loop.
    g_log.clear();

    MSG msg;
    int retrieved = 0;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ++retrieved;
        EXPECT_EQ(DispatchMessageA(&msg), 0);
    }
    // Destroying the window does not take its message off the queue. Both messages are still
    // retrieved, and it is the dispatch that drops them.
    EXPECT_EQ(retrieved, 2);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(Win32Messages, DefaultCloseDestroysTheWindowAndOtherMessagesGiveZero)
{
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(DefWindowProcA(hwnd, WM_KEYDOWN, VK_SPACE, 1), 0);
    EXPECT_EQ(DefWindowProcA(hwnd, WM_MOVE, 0, 0), 0);
    EXPECT_NE(NewestSdlWindowForTesting(), nullptr);
    g_log.clear();

    // Called directly, so WM_CLOSE itself is not logged. The WM_DESTROY comes from the destruction
    // it causes, which goes through RecordingProc.
    EXPECT_EQ(DefWindowProcA(hwnd, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(LoggedCodes(), (std::vector<UINT>{WM_DESTROY}));
    EXPECT_EQ(NewestSdlWindowForTesting(), nullptr);
}

TEST_F(Win32Messages, TranslateReportsKeyMessages)
{
    struct Case {
        UINT message;
        BOOL translated;
    };
    // The message code alone decides the result here, as the rest of the MSG is zero.
    for (const Case c : {Case{WM_KEYDOWN, TRUE}, Case{WM_KEYUP, TRUE}, Case{WM_SYSKEYDOWN, TRUE}, Case{WM_CLOSE, FALSE},
                         Case{WM_USER, FALSE}}) {
        MSG msg{};
        msg.message = c.message;
        EXPECT_EQ(TranslateMessage(&msg), c.translated) << c.message;
    }
    EXPECT_FALSE(TranslateMessage(nullptr));
}

// The program's own loop and procedure, in miniature: Escape posts a close,
// the default close destroys the window, WM_DESTROY posts the quit.
TEST_F(Win32Messages, EscapeRunsTheLoopToItsExitCode)
{
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOWDEFAULT);
    g_onMessage = [](HWND h, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
            // Posted, not sent, so the key's handler returns before the window starts to close.
            PostMessageA(h, WM_CLOSE, 0, 0);
            return 0;
        }
        if (message == WM_DESTROY) {
            PostQuitMessage(3);
            return 0;
        }
        return DefWindowProcA(h, message, wParam, lParam);
    };
    ASSERT_TRUE(InjectKeyForTesting(VK_ESCAPE, true, false));

    int idlePasses = 0;
    MSG msg;
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Leaving here keeps the quit in msg, whose wParam is the exit code checked below.
            if (msg.message == WM_QUIT)
                break;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            ASSERT_LT(++idlePasses, 100) << "the loop never ended";
        }
    }
    EXPECT_EQ(static_cast<int>(msg.wParam), 3);
    EXPECT_EQ(NewestSdlWindowForTesting(), nullptr);
    const std::vector<UINT> codes = LoggedCodes();
    // Creating and showing the window log messages first, so only the last three are compared.
    // Creation alone logs three, which keeps end() - 3 inside the vector.
    const std::vector<UINT> tail(codes.end() - 3, codes.end());
    EXPECT_EQ(tail, (std::vector<UINT>{WM_KEYDOWN, WM_CLOSE, WM_DESTROY}));
}

}  // namespace
