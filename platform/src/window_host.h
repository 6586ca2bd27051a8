// What the graphics library needs to know of the program's one window.
#pragma once

struct SDL_Window;

// The SDL window behind the one window CreateWindowExA made (the newest, if
// a test makes several), or NULL when there is none (never created, or
// destroyed). It is still there while WM_DESTROY runs, and gone after.
SDL_Window* HostWindow();
