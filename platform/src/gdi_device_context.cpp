/*
 * Makes and deletes device contexts on the heap; the surface is only pointed to, never freed here.
 */
#include "device_context.h"

HDC NewDeviceContext(IDirectDrawSurface7* surface)
{
    HDC dc = new HDC__;
    dc->surface = surface;
    dc->font = GetStockObject(SYSTEM_FONT);
    return dc;
}

void DeleteDeviceContext(HDC dc)
{
    delete dc;
}
