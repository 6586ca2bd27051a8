// DirectDraw surfaces as the graphics library hands them out: an opaque
// pointer. Only platform/ knows what is behind it (RGB565 memory, a pitch in
// bytes, a colour key).
#pragma once

struct IDirectDrawSurface7;
typedef IDirectDrawSurface7* LPDIRECTDRAWSURFACE7;
