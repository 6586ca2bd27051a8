/*
 * Calls the window procedure directly with key and window messages, then checks the program's
 * globals and the thread's message queue. Escape only posts WM_CLOSE; dispatching that message is
 * what shuts the program down and posts WM_QUIT.
 */
#include "demo_fixture.h"

namespace {

class WndProcTest : public DemoTest {};

bool NextMessageIs(UINT message)
{
    // PM_NOREMOVE leaves the message queued, so asking does not change what a later peek finds.
    MSG msg;
    return PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message == message;
}

TEST_F(WndProcTest, EscapePostsTheCloseRequestRatherThanClosingAtOnce)
{
    EXPECT_EQ(WndProc(g_hWnd, WM_KEYDOWN, VK_ESCAPE, 0), 0);
    EXPECT_NE(g_gfx, nullptr);
    EXPECT_TRUE(NextMessageIs(WM_CLOSE));
}

TEST_F(WndProcTest, EscapeDuringAFadeClosesWithoutFinishingIt)
{
    NextPage();
    FadeFrame();
    FadeFrame();
    WndProc(g_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);

    // The loop handles every waiting message before it would draw again.
    MSG msg;
    // This is the close request Escape posted; dispatching it runs the shutdown although the fade
    // still has eight blends to go.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    DispatchMessageA(&msg);
    EXPECT_EQ(g_state, STATE_CLOSING);
    EXPECT_EQ(g_gfx, nullptr);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
}

TEST_F(WndProcTest, ArrowKeysTurnPagesInAnyState)
{
    g_state = STATE_FADE;
    EXPECT_EQ(WndProc(g_hWnd, WM_KEYDOWN, VK_RIGHT, 0), 0);
    EXPECT_EQ(g_page, 1);
    // Bit 30 of lParam marks a key that was already down, which the handler must not filter out.
    EXPECT_EQ(WndProc(g_hWnd, WM_KEYDOWN, VK_RIGHT, 0x40000001), 0) << "an auto-repeat is a turn too";
    EXPECT_EQ(g_page, 2);
    EXPECT_EQ(WndProc(g_hWnd, WM_KEYDOWN, VK_LEFT, 0), 0);
    EXPECT_EQ(g_page, 1);
}

TEST_F(WndProcTest, OtherKeysAndReleasesGoToTheDefaultHandling)
{
    struct Case {
        UINT message;
        WPARAM key;
    };
    const Case cases[] = {{WM_KEYDOWN, VK_UP},   {WM_KEYDOWN, VK_SPACE}, {WM_KEYDOWN, 'A'},
                          {WM_KEYUP, VK_ESCAPE}, {WM_KEYUP, VK_RIGHT},   {WM_KEYUP, VK_LEFT}};
    g_state = STATE_SHOW;
    for (const Case& c : cases)
        EXPECT_EQ(WndProc(g_hWnd, c.message, c.key, 0), DefWindowProcA(g_hWnd, c.message, c.key, 0));
    // A release of Right handled as a press would have moved to page 1.
    EXPECT_EQ(g_page, 0);
    EXPECT_EQ(g_state, STATE_SHOW);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "nothing was posted";
}

TEST_F(WndProcTest, MovesReachTheGraphicsObjectOnlyWhileItExists)
{
    EXPECT_EQ(WndProc(g_hWnd, WM_MOVE, 0, MAKELPARAM(10, 20)), 0);
    // Shutdown clears g_gfx while the window lives on, so later moves and activations must be
    // answered without it.
    ShutdownDemo();
    EXPECT_EQ(WndProc(g_hWnd, WM_MOVE, 0, MAKELPARAM(10, 20)), 0);
    EXPECT_EQ(WndProc(g_hWnd, WM_ACTIVATE, WA_ACTIVE, 0), 0);
}

}  // namespace
