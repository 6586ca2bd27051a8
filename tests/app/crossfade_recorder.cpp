/*
 * Appends each call's arguments to a global list and draws nothing.
 */
#include "crossfade_recorder.h"

#include "crossfade.h"

std::vector<CrossFadeCall> g_crossFadeCalls;

void CrossFade(IDirectDrawSurface7* dst, IDirectDrawSurface7* from, IDirectDrawSurface7* to, double weight)
{
    g_crossFadeCalls.push_back({dst, from, to, weight});
}
