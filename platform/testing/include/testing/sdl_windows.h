// Test-only view of the SDL window behind the program's window, for the
// tests of the SDL host. Linked into tests only.
#pragma once

struct SDL_Window;

// The SDL window of the newest window CreateWindowExA made, still there while
// its WM_DESTROY runs; NULL when there is none.
SDL_Window* NewestSdlWindowForTesting();
