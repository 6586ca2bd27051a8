// What the graphics object knows of each surface, and the pixel work it does
// itself on locked memory: fills, plain and keyed copies, and pictures.
// DirectDraw and GDI surfaces alike are RGB565 in system memory, so one
// implementation serves both stores and gives the same pixels on each.
//
// Threads: the program's one thread, like VorGFX.
#pragma once

#include <cstdint>
#include <vector>

#include "surface_store.h"

struct SurfaceInfo {
    int width = 0;
    int height = 0;
    DWORD keyLow = 0;
    DWORD keyHigh = 0;
    bool hasKey = false;
    bool locked = false;  // by the program, between Lock and UnLock
    HDC dc = nullptr;     // held by the program, between GetDC and ReleaseDC
};

// A surface's memory for one operation: locked when made, unlocked when
// destroyed. memory is NULL when the surface is held by the program (locked
// or drawn into) or the store cannot lock it; the operation then does nothing.
class SurfaceAccess {
public:
    SurfaceAccess(SurfaceStore& store, IDirectDrawSurface7* surface, const SurfaceInfo& info);
    ~SurfaceAccess();
    SurfaceAccess(const SurfaceAccess&) = delete;
    SurfaceAccess& operator=(const SurfaceAccess&) = delete;

    std::uint16_t* Row(int y) const;

    BYTE* memory = nullptr;
    LONG pitch = 0;
    int width = 0;
    int height = 0;

private:
    SurfaceStore& m_store;
    IDirectDrawSurface7* m_surface;
};

// A rectangle that reaches past any surface: Blt without one copies all.
RECT WholeSurface();

void FillSurface(const SurfaceAccess& access, std::uint16_t value);

// Copies source into rect of dest, the source's top-left at rect's top-left,
// clipped to rect and to both surfaces; keyed skips source pixels inside the
// source's colour key. A surface copied onto itself reads what it was before.
void CopySurfaceRect(SurfaceStore& store, const RECT& rect, IDirectDrawSurface7* dest, const SurfaceInfo& destInfo,
                     IDirectDrawSurface7* source, const SurfaceInfo& sourceInfo, bool keyed);

// RGB565 pixels, width x height, rows packed.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> pixels;
};

// Writes the picture to the surface's top-left, cut to the surface.
void WritePicture(const SurfaceAccess& access, const DecodedPicture& picture);

// Decodes a PNG file with WIC into the part of it that fits maxWidth x
// maxHeight, alpha composited over black. false, with picture unspecified,
// for a missing, unreadable, corrupt or truncated file, one that is not a
// PNG, or one over MAX_SURFACE_SIDE pixels on a side (png_wic.cpp).
bool DecodePng(const char* fileName, int maxWidth, int maxHeight, DecodedPicture& picture);
