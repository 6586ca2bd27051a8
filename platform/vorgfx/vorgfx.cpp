// The graphics object's life, its surfaces, the lock and device-context rules
// and the present, over whichever store the back end's video output opens.
#include "vorgfx.h"

#include <cstdio>
#include <string>

#include "video_output.h"
#include "vorgfx_surfaces.h"

namespace {

// Borrowed: nothing here deletes it. A graphics object copies the pointer when it is constructed,
// so a later change reaches only objects built afterwards.
VideoOutput* g_output = nullptr;

// As many as DirectDraw lets a program hold at once.
constexpr int MAX_LOCKED_SURFACES = 3;

// Must not return: the constructor's later lines use what its earlier checks established, such as
// a non-null g_output.
[[noreturn]] void FailStart(const char* why)
{
    std::fprintf(stderr, "VorGFX: the display cannot start: %s\n", why);
    throw DDInitException();
}

}  // namespace

void UseVideoOutput(VideoOutput* output)
{
    g_output = output;
}

VideoOutput* CurrentVideoOutput()
{
    return g_output;
}

SurfaceRecord* VorSurfaces::Find(IDirectDrawSurface7* surface)
{
    auto found = surfaces.find(surface);
    return found == surfaces.end() ? nullptr : &found->second;
}

IDirectDrawSurface7* VorSurfaces::Make(int width, int height)
{
    // A WORD side can reach 65535, so a request such as 20000 is turned down here, before the
    // store is asked.
    if (width <= 0 || height <= 0 || width > MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE)
        return nullptr;
    IDirectDrawSurface7* surface = store->Create(width, height);
    if (surface) {
        SurfaceRecord record;
        record.width = width;
        record.height = height;
        surfaces.emplace(surface, record);
    }
    return surface;
}

// The surface must be in the map, since the iterator is used unchecked: ReleaseSurface looks it up
// first, and the destructor takes it from the map itself. A lent context and a held lock are given
// back before Destroy, which requires a surface with neither.
void VorSurfaces::Free(IDirectDrawSurface7* surface)
{
    auto found = surfaces.find(surface);
    SurfaceRecord& record = found->second;
    if (record.dc)
        store->ReleaseDC(surface, record.dc);
    if (record.locked) {
        store->Unlock(surface);
        --lockedSurfaces;
    }
    store->Destroy(surface);
    surfaces.erase(found);
}

VorSurfaces::~VorSurfaces()
{
    // Free erases the entry it is given, so begin() yields another surface until none is left. The
    // store has to outlast this loop because Free calls into it.
    while (!surfaces.empty())
        Free(surfaces.begin()->first);
    store.reset();
}

VorGFX::VorGFX(WORD width, WORD height, BYTE bpp, WORD, BYTE)
    : BackBuffer(nullptr), LockedMem(nullptr), LockedPitch(0), m_screenX(width), m_screenY(height), m_bpp(bpp),
      m_surfaces(nullptr)
{
    if (bpp != 16)
        FailStart("only 16 bits per pixel are supported");
    if (width == 0 || height == 0 || width > MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE)
        FailStart("the display size is out of range");
    if (!g_output)
        FailStart("no video output has been chosen");
    // ~VorGFX does not run when the constructor throws, so this unique_ptr is what frees the store
    // if a later check fails. Ownership passes to m_surfaces only after the last one.
    auto surfaces = std::make_unique<VorSurfaces>();
    std::string error = "unknown reason";
    surfaces->store = g_output->OpenStore(width, height, &error);
    if (!surfaces->store)
        FailStart(error.c_str());
    surfaces->output = g_output;
    BackBuffer = surfaces->Make(width, height);
    if (!BackBuffer)
        FailStart("there is no memory for the back buffer");
    m_surfaces = surfaces.release();
}

VorGFX::~VorGFX()
{
    delete m_surfaces;
}

int VorGFX::CreateSurface(WORD width, WORD height, IDirectDrawSurface7** surface)
{
    if (!surface)
        return -1;
    *surface = m_surfaces->Make(width, height);
    return *surface ? 0 : -1;
}

int VorGFX::ReleaseSurface(IDirectDrawSurface7* surface)
{
    // Refusing the back buffer keeps it in the map for the object's whole life, which Flip and
    // WindowMoved count on when they use Find's result unchecked.
    if (!m_surfaces->Find(surface) || surface == BackBuffer)
        return -1;
    m_surfaces->Free(surface);
    return 0;
}

void VorGFX::Lock(IDirectDrawSurface7* surface)
{
    // Cleared before the checks, so a refused lock leaves NULL and not the address from an earlier
    // one. With three locks held, a fourth ends that way.
    LockedMem = nullptr;
    LockedPitch = 0;
    SurfaceRecord* record = m_surfaces->Find(surface);
    if (!record || !record->Idle() || m_surfaces->lockedSurfaces >= MAX_LOCKED_SURFACES)
        return;
    BYTE* memory = nullptr;
    LONG pitch = 0;
    if (!m_surfaces->store->Lock(surface, &memory, &pitch))
        return;
    record->locked = true;
    ++m_surfaces->lockedSurfaces;
    LockedMem = memory;
    LockedPitch = pitch;
}

void VorGFX::UnLock(IDirectDrawSurface7* surface)
{
    SurfaceRecord* record = m_surfaces->Find(surface);
    // Without this check a repeated UnLock would lower the count below the locks really held, and
    // Lock would then allow more than the limit.
    if (!record || !record->locked)
        return;
    m_surfaces->store->Unlock(surface);
    record->locked = false;
    --m_surfaces->lockedSurfaces;
}

HDC VorGFX::GetDC(IDirectDrawSurface7* surface)
{
    SurfaceRecord* record = m_surfaces->Find(surface);
    if (!record || !record->Idle())
        return nullptr;
    record->dc = m_surfaces->store->GetDC(surface);
    return record->dc;
}

void VorGFX::ReleaseDC(IDirectDrawSurface7* surface, HDC dc)
{
    SurfaceRecord* record = m_surfaces->Find(surface);
    if (!record || !dc || record->dc != dc)
        return;
    m_surfaces->store->ReleaseDC(surface, dc);
    record->dc = nullptr;
    // Strings gather in the record as contexts are returned; Flip passes the back buffer's to
    // FrameShown.
    AddText(record->text, m_surfaces->store->TakeDrawnText(surface));
}

void VorGFX::SetColorKey(DWORD low, DWORD high, IDirectDrawSurface7* surface)
{
    SurfaceRecord* record = m_surfaces->Find(surface);
    if (!record)
        return;
    // Both ends belong to the key: 0 to 0 makes BltKey skip only pixels of value 0. A range with
    // low above high matches no pixel, so everything is copied.
    record->keyLow = low;
    record->keyHigh = high;
    record->hasKey = true;
}

RECT VorGFX::Rect(int left, int top, int right, int bottom)
{
    return RECT{left, top, right, bottom};
}

void VorGFX::Flip()
{
    // A back buffer that is not idle skips the whole flip, so FrameShown hears only of frames that
    // were handed to Present.
    if (!m_surfaces->Find(BackBuffer)->Idle())
        return;
    m_surfaces->store->Present(BackBuffer);
    m_surfaces->output->FrameShown(m_surfaces->Find(BackBuffer)->text);
}

void VorGFX::WindowMoved()
{
    if (m_surfaces->Find(BackBuffer)->Idle())
        m_surfaces->store->ShowAgain(BackBuffer);
}
