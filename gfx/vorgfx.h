// The graphics library the program is built against: one object drives the
// display and makes every surface.
//
// Display: 640 x 480 at 16 bits per pixel (RGB565) with one back buffer,
// shown in the program's one window, which must exist before the object is
// constructed. Surfaces are RGB565 memory, zeroed when made, with a pitch in
// bytes. Only Flip and WindowMoved show anything.
//
// Locking follows DirectDraw's rules, the same on every back end: at most
// three surfaces are locked at once; a surface that is locked, or lends a
// device context, is refused another lock, a device context, a clear, a blit
// from or to it and a picture (the call does nothing), and may still be
// unlocked or released.
//
// Threads: all calls from the program's one thread.
// Failure: the constructor throws DDInitException when the display cannot
// start, after one line on the process's standard error saying why. Every
// other call ignores a NULL surface, one it did not make and one already
// released, and returns quietly; no other call writes anything.
#pragma once

#include <windows.h>
#include <ddraw.h>

class DDInitException {};

struct VorSurfaces;

class VorGFX {
public:
    // Starts the display in the program's window, with one back buffer.
    // mode1 and mode2 are accepted and unused. Throws DDInitException for a
    // depth other than 16 bits, when there is no window or when the display
    // cannot start.
    VorGFX(WORD width, WORD height, BYTE bpp, WORD mode1, BYTE mode2);

    // Releases the display. Surfaces still alive are released with it.
    ~VorGFX();

    VorGFX(const VorGFX&) = delete;
    VorGFX& operator=(const VorGFX&) = delete;

    // Makes a width x height off-screen surface, all pixels 0, into *surface.
    // Returns 0 on success, -1 (and *surface NULL) for a zero or absurd size.
    int CreateSurface(WORD width, WORD height, IDirectDrawSurface7** surface);

    // Releases a surface made by CreateSurface, with its lock and its device
    // context if it still holds them: that context draws nothing from then
    // on. Returns 0, or -1 (and does nothing) for NULL, the back buffer or a
    // surface already released.
    int ReleaseSurface(IDirectDrawSurface7* surface);

    // Sets every pixel of the surface to colour (a native RGB565 value in
    // its low 16 bits).
    void ClearSurf(DWORD colour, IDirectDrawSurface7* surface);

    // Decodes a PNG file of any colour type, bit depth and interlacing into
    // the surface, alpha composited over black. A larger picture is cut, a
    // smaller one fills the top-left. A missing, corrupt or truncated file, or
    // one over 16384 pixels on a side, leaves the surface as it was.
    void LoadPNG(const char* fileName, IDirectDrawSurface7* surface);

    // A GDI device context drawing into the surface (see win32_gdi.h), valid
    // until ReleaseDC with the same surface and that context; NULL when the
    // surface is refused one.
    HDC GetDC(IDirectDrawSurface7* surface);
    void ReleaseDC(IDirectDrawSurface7* surface, HDC dc);

    // Opens the surface's memory: LockedMem and LockedPitch (bytes per row,
    // at least twice the width) describe it until the next Lock; the memory
    // stays open until UnLock. A refused Lock sets LockedMem to NULL and
    // LockedPitch to 0.
    void Lock(IDirectDrawSurface7* surface);
    void UnLock(IDirectDrawSurface7* surface);

    // Pixel access in locked memory; the caller keeps (x, y) inside the
    // surface. PutPixel writes a native value (low 16 bits). GetPixel16 and
    // PutPixel16 use 8-bit channels: 5- and 6-bit fields are widened by bit
    // replication on read and cut on write, so what is read and written
    // back gives the same pixel.
    void PutPixel(WORD x, WORD y, DWORD colour, BYTE* mem, LONG pitch);
    void GetPixel16(WORD x, WORD y, BYTE* r, BYTE* g, BYTE* b, BYTE* mem, LONG pitch);
    void PutPixel16(WORD x, WORD y, BYTE r, BYTE g, BYTE b, BYTE* mem, LONG pitch);

    // A RECT of the four values; right and bottom are exclusive.
    RECT Rect(int left, int top, int right, int bottom);

    // Copies the whole source to the top-left of the destination, clipped to
    // the destination.
    void Blt(IDirectDrawSurface7* dest, IDirectDrawSurface7* source);

    // Copies the source into rect of the destination (no scaling: the
    // source's top-left lands at rect's top-left), clipped to rect and to the
    // destination.
    void Blt(RECT rect, IDirectDrawSurface7* dest, IDirectDrawSurface7* source);

    // Sets the source colour key: pixels whose value lies in low..high are
    // skipped by BltKey.
    void SetColorKey(DWORD low, DWORD high, IDirectDrawSurface7* surface);

    // As the rectangle Blt, skipping source pixels inside the source's key.
    void BltKey(RECT rect, IDirectDrawSurface7* dest, IDirectDrawSurface7* source);

    // Shows the back buffer (with vsync where the driver offers it), unless
    // it is locked or lends a device context. BackBuffer keeps its contents;
    // the next frame is drawn into it again.
    void Flip();

    // Told of every move of the window; shows the last flipped frame again
    // (black before the first Flip).
    void WindowMoved();

    WORD GetScreenX() const { return m_screenX; }
    WORD GetScreenY() const { return m_screenY; }
    BYTE GetBpp() const { return m_bpp; }

    IDirectDrawSurface7* BackBuffer;
    BYTE* LockedMem;
    LONG LockedPitch;

private:
    WORD m_screenX;
    WORD m_screenY;
    BYTE m_bpp;
    VorSurfaces* m_surfaces;
};
