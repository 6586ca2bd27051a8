// What the graphics library needs to know of the program's one window.
#pragma once

struct SDL_Window;

// The SDL window behind the one window CreateWindowExA made, or NULL when
// there is none (never created, or destroyed).
SDL_Window* HostWindow();
