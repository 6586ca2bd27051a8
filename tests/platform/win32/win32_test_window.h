// A recording window for the Win32 window and message tests.
//
// The window procedure logs every message it gets; a test may give it a
// behaviour (g_onMessage) for the messages it wants to answer itself.
#pragma once

#include <functional>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <testing/sdl_windows.h>

#include "win32/window.h"

struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<LoggedMessage> g_log;
inline std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> g_onMessage;

inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_log.push_back({hwnd, message, wParam, lParam});
    if (g_onMessage)
        return g_onMessage(hwnd, message, wParam, lParam);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline constexpr const char* TEST_CLASS = "Win32TestWindow";

// The messages of the log with this code, in order.
inline std::vector<LoggedMessage> Logged(UINT message)
{
    std::vector<LoggedMessage> found;
    for (const LoggedMessage& m : g_log)
        if (m.message == message)
            found.push_back(m);
    return found;
}

inline std::vector<UINT> LoggedCodes()
{
    std::vector<UINT> codes;
    for (const LoggedMessage& m : g_log)
        codes.push_back(m.message);
    return codes;
}

// Takes everything off the queue (host events included) without dispatching.
inline void DrainQueue()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}
}

// Each test starts with an empty queue and log, and ends with its windows gone.
class Win32Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = TEST_CLASS;
        RegisterClassExA(&wc);  // 0 after the first test: the class is already there
        g_onMessage = nullptr;
        DrainQueue();
        g_log.clear();
    }

    void TearDown() override
    {
        g_onMessage = nullptr;
        for (HWND hwnd : windows_)
            DestroyWindow(hwnd);
        DrainQueue();
        g_log.clear();
    }

    HWND MakeWindow(int x = 10, int y = 20, DWORD style = WS_POPUP, const char* title = "test")
    {
        HWND hwnd = CreateWindowExA(0, TEST_CLASS, title, style, x, y, 64, 48, nullptr, nullptr, nullptr, nullptr);
        if (hwnd)
            windows_.push_back(hwnd);
        return hwnd;
    }

private:
    std::vector<HWND> windows_;
};
