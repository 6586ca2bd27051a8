// The presentation's state: one instance of each, alive for the whole run.
// Everything here lives on the program's one thread.
#pragma once

#include <fmod.h>
#include <windows.h>

#include "surfaces.h"
#include "timebase.h"

enum AppState : int {
    STATE_NONE = 0,  // before WinMain has run InitDemo
    STATE_INIT = 1,
    STATE_SHOW = 2,
    STATE_CLOSING = 4,
    STATE_FADE = 5,
};

const int LINES_PER_PAGE = 19;
const int FADE_FRAMES = 10;

extern AppState g_state;  // STATE_NONE until WinMain has run InitDemo
extern int g_page;        // current page, 0 .. PAGE_COUNT - 1
extern int g_fadeCount;   // cross-fade frames left; FADE_FRAMES while none runs
extern HWND g_hWnd;

extern FMUSIC_MODULE* g_song;
extern Stopwatch g_timer;  // the zoom's clock; started at the end of InitDemo

// Start-up and shut-down (demo_lifecycle.cpp).
void InitDemo();
void ShutdownDemo();  // acts only on what exists; safe to run twice
void AbortDemo();     // ShutdownDemo, then a posted WM_CLOSE

// One frame onto the back buffer, then Flip (render_frame.cpp).
void RenderFrame();

// Page turning (page_turn.cpp).
void NextPage();
void PrevPage();
void FadeFrame();

// The window procedure (winmain.cpp).
LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
