/*
 * Drives the Win32 message layer from the host side: SDL events are pushed into SDL's queue, and
 * PeekMessageA must turn them into the messages a Windows program would see. Key presses and close
 * requests come back from the peek, while moves and focus changes go straight to the window
 * procedure and are read from g_log. Full screen keys are taken by the layer and give no message
 * at all. Each test makes its window before asking HostId for the SDL window the events are
 * addressed to.
 */
#include <string>

#include "testing/input_inject.h"
#include "win32_test_window.h"

namespace {

using Win32Keys = Win32Test;

// Queues a key event without touching SDL's own keyboard state: the modifiers travel only inside
// the event. Pressed or released follows from the type, so the two cannot disagree.
void PushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint32 windowId, bool repeat = false,
             Uint16 modifiers = KMOD_NONE)
{
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.windowID = windowId;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on error, so anything but 1 means there is nothing to translate.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// For a move, data1 and data2 are the new x and y; events without data leave them zero.
void PushWindowEvent(SDL_WindowEventID id, Uint32 windowId, int data1 = 0, int data2 = 0)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    event.window.windowID = windowId;
    event.window.data1 = data1;
    event.window.data2 = data2;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Looked up again at each call, so it follows the newest window. A test that needs the number
// after DestroyWindow must save it before.
Uint32 HostId()
{
    return SDL_GetWindowID(NewestSdlWindowForTesting());
}

// Bits of a key message's lParam as Windows defines them: 30 says the key was already down, 31
// that it is going up. The low word is the repeat count, so a repeat is 0x40000001 and a release
// 0xC0000001.
constexpr LPARAM WAS_DOWN = LPARAM{1} << 30;
constexpr LPARAM RELEASING = LPARAM{1} << 31;

// Letters and digits have their upper-case ASCII code as virtual key. Left and right Shift, Ctrl
// and Alt share one code per pair, and Alt too is expected as WM_KEYDOWN, not as WM_SYSKEYDOWN.
TEST_F(Win32Keys, HostKeysBecomeVirtualKeyCodes)
{
    struct Case {
        SDL_Keycode key;
        SDL_Scancode scancode;
        WPARAM vk;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
        {SDLK_UP, SDL_SCANCODE_UP, 38},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0x0D},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 0x20},
        {SDLK_TAB, SDL_SCANCODE_TAB, 0x09},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0x08},
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_m, SDL_SCANCODE_M, 'M'},
        {SDLK_z, SDL_SCANCODE_Z, 'Z'},
        // A layout that puts Q where A is: the key code decides, as on Windows.
        {SDLK_q, SDL_SCANCODE_A, 'Q'},
        // A non-Latin layout: the letter has no code, its position does.
        {0x0444, SDL_SCANCODE_A, 'A'},
        {SDLK_0, SDL_SCANCODE_0, '0'},
        {SDLK_1, SDL_SCANCODE_1, '1'},
        {SDLK_9, SDL_SCANCODE_9, '9'},
        {SDLK_F1, SDL_SCANCODE_F1, 0x70},
        {SDLK_F5, SDL_SCANCODE_F5, 0x74},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        {SDLK_HOME, SDL_SCANCODE_HOME, 0x24},
        {SDLK_END, SDL_SCANCODE_END, 0x23},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0x21},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0x22},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 0x2D},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0x10},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0x10},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0x11},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0x11},
        {SDLK_LALT, SDL_SCANCODE_LALT, 0x12},
        {SDLK_RALT, SDL_SCANCODE_RALT, 0x12},
        {SDLK_PAUSE, SDL_SCANCODE_PAUSE, 0x13},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0x14},
    };
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.key)) + " / " + SDL_GetScancodeName(c.scancode));
        // One press at a time, so that a wrong message can be blamed on its own case.
        PushKey(SDL_KEYDOWN, c.key, c.scancode, HostId());
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.hwnd, hwnd);
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
        EXPECT_EQ(msg.wParam, c.vk);
        // Repeat count 1 and no other bit: the scan code is not filled in.
        EXPECT_EQ(msg.lParam, 1);
        // Exactly one message per press. The check also proves the queue empty before the next
        // case begins.
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    }
}

// As on Windows: with NumLock off the keypad's 4 and 6 are the arrows the
// program turns pages with; with it on they are digits.
TEST_F(Win32Keys, KeypadKeysFollowNumLock)
{
    struct Case {
        SDL_Keycode key;
        SDL_Scancode scancode;
        Uint16 modifiers;
        WPARAM vk;
    };
    // The same key gives two codes: keypad 4 is 0x25, left, without NumLock and 0x64 with it.
    // Digits are 0x60 plus their value, so 6 is 0x66, and Shift held together with NumLock does
    // not change that.
    const Case cases[] = {
        {SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NONE, 0x25},
        {SDLK_KP_6, SDL_SCANCODE_KP_6, KMOD_NONE, 0x27},
        {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, 0x26},
        {SDLK_KP_2, SDL_SCANCODE_KP_2, KMOD_NONE, 0x28},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NONE, 0x24},
        {SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NONE, 0x23},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NONE, 0x21},
        {SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NONE, 0x22},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NONE, 0x2D},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE, 0x2E},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NONE, 0x0C},
        {SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NUM, 0x64},
        {SDLK_KP_6, SDL_SCANCODE_KP_6, KMOD_NUM | KMOD_SHIFT, 0x66},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, 0x60},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, 0x6E},
        // Some hosts already give the arrow's key code with NumLock off.
        {SDLK_LEFT, SDL_SCANCODE_KP_4, KMOD_NONE, 0x25},
    };
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    for (const Case& c : cases) {
        // The modifiers belong in the trace because the same key name occurs with and without
        // NumLock.
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.key)) + " with modifiers " + std::to_string(c.modifiers));
        PushKey(SDL_KEYDOWN, c.key, c.scancode, HostId(), false, c.modifiers);
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
        EXPECT_EQ(msg.wParam, c.vk);
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    }
}

// One peek after several pushes is enough, since any key that got through would be returned by it.
// Dropped are keys with no virtual key code, a letter with neither a usable key code nor a
// position, and a key for a window number that is not ours.
TEST_F(Win32Keys, KeysWithoutCodeOrWindowAreDropped)
{
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    const Uint32 id = HostId();
    PushKey(SDL_KEYDOWN, SDLK_F13, SDL_SCANCODE_F13, id);
    PushKey(SDL_KEYDOWN, SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, id);
    PushKey(SDL_KEYDOWN, 0x0444, SDL_SCANCODE_UNKNOWN, id);
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, id + 1000);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));

    DestroyWindow(hwnd);
    // With the window gone, neither its old number nor 0, which otherwise falls back to the
    // program's window, may produce a message.
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, id);
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

// All events are queued before the first peek, so this also checks that messages keep the order of
// the events.
TEST_F(Win32Keys, RepeatAndReleaseAreMarkedInLParam)
{
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    PushKey(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT, HostId());
    PushKey(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT, HostId(), true);
    PushKey(SDL_KEYUP, SDLK_RIGHT, SDL_SCANCODE_RIGHT, HostId());
    // Without a focus window the key belongs to the program's window.
    PushKey(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, 0);

    struct Expected {
        UINT message;
        WPARAM vk;
        LPARAM lParam;
    };
    for (const Expected e :
         {Expected{WM_KEYDOWN, VK_RIGHT, 1}, Expected{WM_KEYDOWN, VK_RIGHT, 1 | WAS_DOWN},
          Expected{WM_KEYUP, VK_RIGHT, 1 | WAS_DOWN | RELEASING}, Expected{WM_KEYDOWN, VK_LEFT, 1}}) {
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.hwnd, hwnd);
        EXPECT_EQ(msg.message, e.message);
        EXPECT_EQ(msg.wParam, e.vk);
        EXPECT_EQ(msg.lParam, e.lParam);
    }
}

// F11 and Alt+Enter belong to the host: they switch full screen, and the
// window procedure sees neither their press nor their release, even when Alt
// is let go before Enter. Enter alone and other Alt keys still pass.
TEST_F(Win32Keys, FullScreenKeysSwitchFullScreenAndNeverReachTheWindow)
{
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    SDL_Window* window = NewestSdlWindowForTesting();
    // The mask has more than one bit and shares one with SDL_WINDOW_FULLSCREEN, so being nonzero
    // means full screen of either kind.
    const auto fullscreen = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    MSG msg;

    PushKey(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11, HostId());
    // A held F11 sends repeats. If they switched as well, this one would undo the press before it.
    PushKey(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11, HostId(), true);
    PushKey(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11, HostId());
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << msg.message << " " << msg.wParam;
    EXPECT_TRUE(fullscreen()) << "the repeat must not switch back";
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "the pointer shows in full screen";

    PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, HostId(), false, KMOD_LALT);
    // This release carries no Alt, so its modifiers do not show that it belongs to the switch; it
    // must be held back all the same.
    PushKey(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, HostId());
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << msg.message << " " << msg.wParam;
    EXPECT_FALSE(fullscreen());
    // SDL_QUERY only reads the cursor state. The pointer hidden on entering full screen has to be
    // back in the window.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    // The keypad's Enter and the right Alt work as well. The window stays in full screen for the
    // checks that follow.
    PushKey(SDL_KEYDOWN, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, HostId(), false, KMOD_RALT);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(fullscreen());

    PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, HostId());
    PushKey(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, HostId(), false, KMOD_LALT);
    // Both keys arrive in order as plain WM_KEYDOWN, and the check after the loop shows that
    // neither switched full screen.
    for (const WPARAM vk : {WPARAM{0x0D}, WPARAM{VK_LEFT}}) {
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
        EXPECT_EQ(msg.wParam, vk);
    }
    EXPECT_TRUE(fullscreen());
}

// The arguments after the key are whether it is down and whether it is a repeat. Injection reports
// false with no window to receive the key and for a code that no host key stands for.
TEST_F(Win32Keys, InjectedKeysTakeTheHostPath)
{
    EXPECT_FALSE(InjectKeyForTesting(VK_ESCAPE, true, false)) << "no window yet";
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_FALSE(InjectKeyForTesting(0xFF, true, false));

    ASSERT_TRUE(InjectKeyForTesting(VK_LEFT, true, true));
    ASSERT_TRUE(InjectKeyForTesting('Q', false, false));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_LEFT));
    // The repeat flag comes out as WAS_DOWN, just as with a repeat pushed by hand.
    EXPECT_EQ(msg.lParam, 1 | WAS_DOWN);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('Q'));
}

// Five events give three messages: the second focus gain changes nothing and is not reported, and
// the move of an unknown window is ignored.
TEST_F(Win32Keys, MovesAndFocusReachTheProcedureDuringPeek)
{
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    g_log.clear();
    PushWindowEvent(SDL_WINDOWEVENT_MOVED, HostId(), -5, 300);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, HostId());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, HostId());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, HostId());
    PushWindowEvent(SDL_WINDOWEVENT_MOVED, HostId() + 1000, 1, 1);

    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "sent, not queued";
    // An ASSERT, because the lines below index the log and need all three entries to be there.
    ASSERT_EQ(LoggedCodes(), (std::vector<UINT>{WM_MOVE, WM_ACTIVATE, WM_ACTIVATE}));
    EXPECT_EQ(g_log[0].hwnd, hwnd);
    // Coordinates are 16-bit halves of lParam. -5 is stored as 0xFFFB, and without the cast to
    // short it would read as 65531.
    EXPECT_EQ(static_cast<short>(LOWORD(g_log[0].lParam)), -5);
    EXPECT_EQ(static_cast<short>(HIWORD(g_log[0].lParam)), 300);
    EXPECT_EQ(g_log[1].wParam, static_cast<WPARAM>(WA_ACTIVE));
    EXPECT_EQ(g_log[2].wParam, static_cast<WPARAM>(WA_INACTIVE));
}

// The window's own close and SDL's application-wide quit, which names no window, each become one
// WM_CLOSE for the program's window; the two are not merged.
TEST_F(Win32Keys, CloseRequestsAreQueuedAsClose)
{
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    g_log.clear();
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE, HostId());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);

    for (int i = 0; i < 2; ++i) {
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.hwnd, hwnd);
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
    }
    EXPECT_TRUE(g_log.empty()) << "the loop dispatches the close, not the translation";

    DestroyWindow(hwnd);
    // SDL_PushEvent copies the event, so the same quit can be pushed again. With no window left to
    // close, it produces nothing.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

}  // namespace
