// The app's tests link this recorder in place of the real blend (a link-time
// seam: the effects library's CrossFade is then never pulled in), so they can
// see exactly which surfaces and weight each fade frame passes. The blend
// itself is tested with the effects.
#pragma once

#include <vector>

#include <ddraw.h>

struct CrossFadeCall {
    IDirectDrawSurface7* dst;
    IDirectDrawSurface7* from;
    IDirectDrawSurface7* to;
    double weight;
};

extern std::vector<CrossFadeCall> g_crossFadeCalls;
