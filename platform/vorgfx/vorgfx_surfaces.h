// The state behind one VorGFX object, shared by the files that implement its
// operations: the output and its store, and what the object knows of every
// surface it made.
// Owned by the object, from its constructor to its destructor. One thread,
// like the object.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "surface_store.h"
#include "video_output.h"

struct SurfaceRecord {
    int width = 0;
    int height = 0;
    DWORD keyLow = 0;
    DWORD keyHigh = 0;
    bool hasKey = false;
    bool locked = false;  // by the program, between Lock and UnLock
    HDC dc = nullptr;     // lent to the program, between GetDC and ReleaseDC
    // The strings the surface shows, followed through clears, copies and
    // pictures; pixels the program writes itself leave them as they were.
    std::vector<DrawnText> text;

    // Neither locked nor lending a context: free for the object's own work.
    bool Idle() const { return !locked && !dc; }
};

struct VorSurfaces {
    VideoOutput* output = nullptr;  // the one that opened the store
    std::unique_ptr<SurfaceStore> store;
    // Every surface the object made and has not released, the back buffer
    // included.
    std::unordered_map<IDirectDrawSurface7*, SurfaceRecord> surfaces;
    int lockedSurfaces = 0;

    // NULL for NULL and for anything this object did not make or has
    // released.
    SurfaceRecord* Find(IDirectDrawSurface7* surface);

    // A width x height surface, recorded; NULL for a side of 0 or over
    // MAX_SURFACE_SIDE, or when the store cannot make it.
    IDirectDrawSurface7* Make(int width, int height);

    // Takes back the program's lock and context, then frees the surface.
    void Free(IDirectDrawSurface7* surface);

    // Frees every surface, then the store.
    ~VorSurfaces();
};

// A surface's memory for one operation of the object: locked when made,
// unlocked when destroyed. memory is NULL when the surface is held by the
// program (locked, or lending a context) or the store cannot lock it; the
// operation then does nothing.
class SurfaceAccess {
public:
    SurfaceAccess(SurfaceStore& store, IDirectDrawSurface7* surface, const SurfaceRecord& record);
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
