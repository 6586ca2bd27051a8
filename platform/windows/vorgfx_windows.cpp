// The graphics object on Windows: its life, its surfaces and the frame,
// over whichever surface store could start (DirectDraw first, then GDI).
#include "vorgfx.h"

#include <cassert>
#include <unordered_map>

#include "surface_blit.h"
#include "surface_store.h"

namespace {

// As many as DirectDraw lets the program hold at once.
[[maybe_unused]] constexpr int MAX_LOCKED_SURFACES = 3;

// The window the object shows in: the program's one visible top-level window,
// which it has shown before constructing the object.
HWND FindProgramWindow()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            // Skips hidden and owned windows. The first one left is stored through result, and
            // returning FALSE ends the search.
            if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER))
                return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

// The state behind VorGFX. A surface is in the map from Make until it is released, so the map also
// serves as the test of whether a pointer from the program is one of ours.
struct VorDisplay {
    std::unique_ptr<SurfaceStore> store;
    // Every surface the object made, the back buffer included, and what the
    // object knows of each.
    std::unordered_map<IDirectDrawSurface7*, SurfaceInfo> surfaces;
    // Counts the locks taken through VorGFX::Lock, not the short ones of SurfaceAccess. Only the
    // assertion there reads it.
    int lockedSurfaces = 0;

    // Null for a pointer the object did not make, which callers treat as nothing to do or as an
    // error. The result stays valid while other surfaces are added, since unordered_map does not
    // move its elements, but not after its own entry is erased.
    SurfaceInfo* Find(IDirectDrawSurface7* surface)
    {
        auto found = surfaces.find(surface);
        return found == surfaces.end() ? nullptr : &found->second;
    }

    IDirectDrawSurface7* Make(int width, int height)
    {
        // A WORD reaches 65535, so the upper limit matters: a side of 16384 is accepted and 16385
        // refused.
        if (width <= 0 || height <= 0 || width > MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE)
            return nullptr;
        IDirectDrawSurface7* surface = store->Create(width, height);
        if (surface)
            surfaces.emplace(surface, SurfaceInfo{width, height});
        return surface;
    }

    // A context or lock still held is given back before the surface is destroyed. The map entry is
    // left alone, so the destructor can call this while it walks the map; ReleaseSurface erases
    // the entry itself.
    void Free(IDirectDrawSurface7* surface, SurfaceInfo& info)
    {
        if (info.dc)
            store->ReleaseDC(surface, info.dc);
        if (info.locked)
            store->Unlock(surface);
        store->Destroy(surface);
    }

    // The body runs before the members are destroyed, so the store is still there to take its
    // surfaces back.
    ~VorDisplay()
    {
        for (auto& entry : surfaces)
            Free(entry.first, entry.second);
    }
};

VorGFX::VorGFX(WORD width, WORD height, BYTE bpp, WORD, BYTE)
    : BackBuffer(nullptr), LockedMem(nullptr), LockedPitch(0), m_screenX(width), m_screenY(height), m_bpp(bpp),
      m_display(nullptr)
{
    HWND window = FindProgramWindow();
    // The pixel work is written for RGB565, so only 16 bits per pixel is accepted.
    if (bpp != 16 || !window)
        throw DDInitException();
    // When a constructor throws, the object's own destructor does not run. The unique_ptr
    // therefore owns the display until nothing more can fail, and only then hands it to m_display.
    auto display = std::make_unique<VorDisplay>();
    display->store = OpenDirectDrawStore(window);
    if (!display->store)
        display->store = OpenGdiStore(window);
    if (!display->store)
        throw DDInitException();
    // Going through Make puts the back buffer in the map, so it can be locked, drawn into and
    // blitted like any other surface.
    BackBuffer = display->Make(width, height);
    if (!BackBuffer)
        throw DDInitException();
    m_display = display.release();
}

VorGFX::~VorGFX()
{
    // This frees the surfaces the program did not release, and the back buffer with them.
    delete m_display;
}

int VorGFX::CreateSurface(WORD width, WORD height, IDirectDrawSurface7** surface)
{
    if (!surface)
        return -1;
    *surface = m_display->Make(width, height);
    // On failure the program's pointer has been set to null as well.
    return *surface ? 0 : -1;
}

int VorGFX::ReleaseSurface(IDirectDrawSurface7* surface)
{
    SurfaceInfo* info = m_display->Find(surface);
    // The back buffer belongs to the object, since Flip needs it; the program cannot release it.
    if (!info || surface == BackBuffer)
        return -1;
    assert(!info->locked && "a locked surface is released");
    // With assertions compiled out, a locked surface gets this far: the count is put right here
    // and Free does the unlocking.
    if (info->locked)
        --m_display->lockedSurfaces;
    m_display->Free(surface, *info);
    // Erased last, because info refers into this entry and Free still reads it.
    m_display->surfaces.erase(surface);
    return 0;
}

void VorGFX::Lock(IDirectDrawSurface7* surface)
{
    // Cleared first, so every early return leaves LockedMem null for the program to test. The pair
    // describes the latest call only: a program holding several locks must keep each pointer
    // itself.
    LockedMem = nullptr;
    LockedPitch = 0;
    SurfaceInfo* info = m_display->Find(surface);
    if (!info)
        return;
    assert(!info->locked && "a surface is locked twice");
    assert(m_display->lockedSurfaces < MAX_LOCKED_SURFACES && "more than three surfaces are locked");
    // With assertions off, a second lock of the same surface, or one while a context is out, fails
    // here with LockedMem null. The first lock stays in force.
    if (info->locked || info->dc || !m_display->store->Lock(surface, &LockedMem, &LockedPitch))
        return;
    info->locked = true;
    ++m_display->lockedSurfaces;
}

void VorGFX::UnLock(IDirectDrawSurface7* surface)
{
    SurfaceInfo* info = m_display->Find(surface);
    // An unmatched UnLock is ignored, which keeps the count from falling below zero.
    if (!info || !info->locked)
        return;
    m_display->store->Unlock(surface);
    info->locked = false;
    --m_display->lockedSurfaces;
}

HDC VorGFX::GetDC(IDirectDrawSurface7* surface)
{
    SurfaceInfo* info = m_display->Find(surface);
    if (!info)
        return nullptr;
    assert(!info->locked && "a device context is asked of a locked surface");
    // One context at a time for each surface, and none while it is locked.
    if (info->locked || info->dc)
        return nullptr;
    // If the store fails, dc stays null and the surface does not count as held.
    info->dc = m_display->store->GetDC(surface);
    return info->dc;
}

void VorGFX::ReleaseDC(IDirectDrawSurface7* surface, HDC dc)
{
    SurfaceInfo* info = m_display->Find(surface);
    // Only the very context that was lent for this surface is taken back; another handle changes
    // nothing.
    if (!info || !dc || info->dc != dc)
        return;
    m_display->store->ReleaseDC(surface, dc);
    info->dc = nullptr;
}

void VorGFX::ClearSurf(DWORD colour, IDirectDrawSurface7* surface)
{
    SurfaceInfo* info = m_display->Find(surface);
    if (!info)
        return;
    assert(!info->locked && "a locked surface is cleared");
    // The access refuses a surface that is locked or has a context out, so with assertions off the
    // clear is skipped.
    SurfaceAccess access(*m_display->store, surface, *info);
    // Only the low 16 bits of colour count: 0x1F800 fills with 0xF800.
    if (access.memory)
        FillSurface(access, static_cast<std::uint16_t>(colour));
}

RECT VorGFX::Rect(int left, int top, int right, int bottom)
{
    return RECT{left, top, right, bottom};
}

void VorGFX::Blt(IDirectDrawSurface7* dest, IDirectDrawSurface7* source)
{
    // The huge rect is clipped to both surfaces, so the area copied is the smaller width by the
    // smaller height, from the top-left corner.
    Blt(WholeSurface(), dest, source);
}

void VorGFX::Blt(RECT rect, IDirectDrawSurface7* dest, IDirectDrawSurface7* source)
{
    SurfaceInfo* to = m_display->Find(dest);
    SurfaceInfo* from = m_display->Find(source);
    if (to && from)
        CopySurfaceRect(*m_display->store, rect, dest, *to, source, *from, false);
}

void VorGFX::SetColorKey(DWORD low, DWORD high, IDirectDrawSurface7* surface)
{
    SurfaceInfo* info = m_display->Find(surface);
    if (!info)
        return;
    // The key is kept with the surface and not given to the store. It takes effect when this
    // surface is the source of BltKey; a plain Blt ignores it.
    info->keyLow = low;
    info->keyHigh = high;
    info->hasKey = true;
}

void VorGFX::BltKey(RECT rect, IDirectDrawSurface7* dest, IDirectDrawSurface7* source)
{
    SurfaceInfo* to = m_display->Find(dest);
    SurfaceInfo* from = m_display->Find(source);
    // A source that was never given a key is copied whole, as by Blt.
    if (to && from)
        CopySurfaceRect(*m_display->store, rect, dest, *to, source, *from, true);
}

void VorGFX::Flip()
{
    // Nothing is swapped: the back buffer keeps its pixels, and the next frame is drawn over them.
    m_display->store->Present(BackBuffer);
}

// Between frames the back buffer holds the last flipped frame (black before
// the first), so showing it again is the same present.
void VorGFX::WindowMoved()
{
    m_display->store->Present(BackBuffer);
}

// LoadPNG reads the picture with WIC (png_wic.cpp) and writes it through the
// same access.
void VorGFX::LoadPNG(const char* fileName, IDirectDrawSurface7* surface)
{
    SurfaceInfo* info = m_display->Find(surface);
    if (!fileName || !info)
        return;
    assert(!info->locked && "a picture is loaded into a locked surface");
    // Tested before decoding, so no file is read for a surface that could not be written.
    if (info->locked || info->dc)
        return;
    DecodedPicture picture;
    // Decoding comes before the lock, so a bad file leaves the surface as it was, and the lock is
    // held only while the rows are copied.
    if (!DecodePng(fileName, info->width, info->height, picture))
        return;
    SurfaceAccess access(*m_display->store, surface, *info);
    if (access.memory)
        WritePicture(access, picture);
}
