// The one graphics object and the surfaces the presentation draws on. The
// shell makes them in InitDemo and releases them in ShutdownDemo; the effects
// and the text pages draw through them in between.
//
// Everything here lives on the program's one thread.
#pragma once

#include "vorgfx.h"

const int TEXT_W = 575;  // size of the text area and of every page surface
const int TEXT_H = 335;
const int PAGE_COUNT = 3;
const int ARTWORK_W = 640;  // the picture's surface; a larger picture is cut to it
const int ARTWORK_H = 480;

inline VorGFX* g_gfx = nullptr;  // from InitDemo to ShutdownDemo

inline IDirectDrawSurface7* g_textLayer = nullptr;  // what is keyed onto the screen
inline IDirectDrawSurface7* g_pages[PAGE_COUNT] = {};
inline IDirectDrawSurface7* g_artwork = nullptr;   // ARTWORK_W x ARTWORK_H
inline IDirectDrawSurface7* g_fadeFrom = nullptr;  // the page being left, during a fade
inline IDirectDrawSurface7* g_fractal = nullptr;   // 102 x 76
