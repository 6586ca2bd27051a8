// The graphics class's three inline accessors as functions the program file
// exports, as the library that first declared the class did: each takes the
// object, and gives 0 for NULL.
#include "vorgfx.h"

extern "C" {

__declspec(dllexport) BYTE GetBpp(const VorGFX* gfx)
{
    return gfx ? gfx->GetBpp() : 0;
}

__declspec(dllexport) WORD GetScreenX(const VorGFX* gfx)
{
    return gfx ? gfx->GetScreenX() : 0;
}

__declspec(dllexport) WORD GetScreenY(const VorGFX* gfx)
{
    return gfx ? gfx->GetScreenY() : 0;
}

}  // extern "C"
