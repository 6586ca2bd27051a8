// The page-turn blend.
#pragma once

#include <ddraw.h>

// dst = to * weight + from * (1 - weight), channel by channel, truncated
// toward zero, over the TEXT_W x TEXT_H text area. Pixels black in both
// sources stay black (transparent). The three surfaces are distinct and
// unlocked; if one cannot be locked nothing is read or written beyond the
// clear of dst.
void CrossFade(IDirectDrawSurface7* dst, IDirectDrawSurface7* from, IDirectDrawSurface7* to, double weight);
