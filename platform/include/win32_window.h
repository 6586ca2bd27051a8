// Win32 windows and messages: one window class, one top-level window, one
// message queue, all on the program's one thread.
//
// The window stands on the back end the process runs on: a window on the
// display, or nothing at all while a capture records. Its events become
// Win32 messages:
//   - a key press is WM_KEYDOWN with a Windows virtual-key code in wParam
//     (auto-repeat included; lParam: repeat count 1 in bits 0-15, bit 30 set
//     on a repeat), a release WM_KEYUP (bits 30 and 31 set); keys with no
//     virtual-key code are dropped;
//   - a move of the window is WM_MOVE (client left/top in lParam);
//   - a gain or loss of focus is WM_ACTIVATE (WA_ACTIVE / WA_INACTIVE);
//   - a close request from the window manager, or the process's quit
//     request (a signal such as Ctrl+C), is a posted-style WM_CLOSE that the
//     loop retrieves and dispatches.
// Messages that Windows sends rather than posts (WM_CREATE, WM_MOVE, WM_SIZE,
// WM_SHOWWINDOW, WM_ACTIVATE, WM_DESTROY) call the window procedure at once,
// from inside the call that caused them, as they do on Windows.
//
// Retrieval order of PeekMessageA: posted messages first (in posting order),
// then WM_QUIT once PostQuitMessage has been called and no posted message is
// left, then host input.
//
// Failures are reported as the Win32 calls report them (NULL, FALSE, 0); no
// call ever shows a message. With no usable display, CreateWindowExA returns
// NULL and writes one line to standard error.
#pragma once

#include "win32_types.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// Messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_SHOWWINDOW 0x0018
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_USER 0x0400

#define WA_INACTIVE 0
#define WA_ACTIVE 1

// Virtual-key codes (the subset the host keyboard maps onto; letters and
// digits are their ASCII capitals, 'A'..'Z' and '0'..'9').
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_DECIMAL 0x6E
#define VK_F1 0x70
#define VK_F12 0x7B

// Class styles, window styles, show commands.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define WS_POPUP 0x80000000u
#define WS_VISIBLE 0x10000000u
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_SHOWDEFAULT 10

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1

// Resource names as integer atoms.
#define MAKEINTRESOURCEA(i) ((LPCSTR)(UINT_PTR)(WORD)(i))
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDC_ARROW MAKEINTRESOURCEA(32512)

// C linkage, as the system's own headers declare these calls.
extern "C" {

// Registers a window class: its name (compared without case) and procedure;
// the other fields are accepted and unused. Returns a non-zero atom, or 0 for
// a NULL argument, a missing name or procedure, or a name already registered
// (the first registration stays).
WORD WINAPI RegisterClassExA(const WNDCLASSEXA* wc);

// Creates a top-level window of a registered class (by name or atom) at
// (x, y), negative included, with the given outer size and an ANSI title,
// hidden unless WS_VISIBLE is set. WS_POPUP gives a borderless window. Sends
// WM_CREATE (lParam 0), WM_SIZE and WM_MOVE to the procedure before it
// returns; WM_CREATE returning -1 destroys the window and gives NULL. Returns
// NULL if the class is unknown or the display cannot start. The program makes
// one window; the graphics library draws in the newest.
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);

// Shows or hides the window (SW_HIDE hides, anything else shows and raises it).
// Showing a hidden window sends WM_SHOWWINDOW(TRUE), hiding a visible one
// WM_SHOWWINDOW(FALSE); WM_ACTIVATE follows when the window gains or loses
// focus by it. Returns whether it was visible before. NULL gives FALSE.
BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow);

// No painting is queued on this platform; returns TRUE for a live window.
BOOL WINAPI UpdateWindow(HWND hwnd);

// Sends WM_DESTROY to the procedure, then closes the host window (so anything
// drawing into it must let go before or during WM_DESTROY). The handle is
// invalid afterwards and never reused. Returns FALSE for NULL, a window
// already destroyed, or one whose WM_DESTROY is running.
BOOL WINAPI DestroyWindow(HWND hwnd);

// SM_CXSCREEN / SM_CYSCREEN: the primary display's size in pixels; 0 when
// there is no display. Other indices give 0.
int WINAPI GetSystemMetrics(int index);

// Stock handles (instance NULL, an integer resource name such as
// IDI_APPLICATION); NULL otherwise, as this platform has no resources. The
// program only stores them in its window class.
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);

// Polls the queue without waiting. hwnd NULL and filters 0/0 take any
// message; a window filter never yields WM_QUIT, a message range always
// does. With PM_REMOVE the message is taken off the queue. Returns TRUE and
// fills *msg (time and pt are 0) when a message was found. Host moves and
// focus changes reach the procedure from inside this call.
BOOL WINAPI PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);

// Key messages would be turned into WM_CHAR here; the program needs none,
// so it only reports whether msg was a key message.
BOOL WINAPI TranslateMessage(const MSG* msg);

// Calls the window procedure of msg->hwnd with the message and returns its
// result; 0 for a message to no window or to a destroyed one.
LRESULT WINAPI DispatchMessageA(const MSG* msg);

// Appends a message to the queue; it reaches the procedure when the loop
// retrieves and dispatches it. hwnd NULL makes a message for no window (the
// loop sees it; DispatchMessageA drops it). Returns FALSE when hwnd is
// neither NULL nor a live window.
BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Marks the queue so that WM_QUIT with wParam exitCode is retrieved once
// no posted message is left.
void WINAPI PostQuitMessage(int exitCode);

// Default handling: WM_CLOSE destroys the window; everything else gives 0.
LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The program's entry point; platform/ owns main() and calls it with the
// command line as one string and SW_SHOWDEFAULT.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);

}  // extern "C"
