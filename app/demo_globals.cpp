/*
 * Holds the presentation's shared state as it stands before start-up: page 0, a full fade count,
 * and null for each pointer, which start-up fills in.
 */
#include "demo.h"

AppState g_state = static_cast<AppState>(0);
int g_page = 0;
int g_fadeCount = FADE_FRAMES;
HWND g_hWnd = nullptr;
VorGFX* g_gfx = nullptr;

IDirectDrawSurface7* g_textLayer = nullptr;
IDirectDrawSurface7* g_pages[PAGE_COUNT] = {};
IDirectDrawSurface7* g_artwork = nullptr;
IDirectDrawSurface7* g_fadeFrom = nullptr;
IDirectDrawSurface7* g_fractal = nullptr;

FMUSIC_MODULE* g_song = nullptr;
Stopwatch g_timer;
