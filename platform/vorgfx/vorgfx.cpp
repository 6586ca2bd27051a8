// The graphics object's life, its surfaces, the lock and device-context rules
// and the present, over whichever store the back end opens.
#include "vorgfx.h"

#include <cstdio>
#include <string>

#include "vorgfx_display.h"

namespace {

// As many as DirectDraw lets a program hold at once.
constexpr int MAX_LOCKED_SURFACES = 3;

[[noreturn]] void FailStart(const char* why)
{
    std::fprintf(stderr, "VorGFX: the display cannot start: %s\n", why);
    throw DDInitException();
}

}  // namespace

SurfaceRecord* VorDisplay::Find(IDirectDrawSurface7* surface)
{
    auto found = surfaces.find(surface);
    return found == surfaces.end() ? nullptr : &found->second;
}

IDirectDrawSurface7* VorDisplay::Make(int width, int height)
{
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

void VorDisplay::Free(IDirectDrawSurface7* surface)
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

VorDisplay::~VorDisplay()
{
    while (!surfaces.empty())
        Free(surfaces.begin()->first);
    store.reset();
}

VorGFX::VorGFX(WORD width, WORD height, BYTE bpp, WORD, BYTE)
    : BackBuffer(nullptr), LockedMem(nullptr), LockedPitch(0), m_screenX(width), m_screenY(height), m_bpp(bpp),
      m_display(nullptr)
{
    if (bpp != 16)
        FailStart("only 16 bits per pixel are supported");
    if (width == 0 || height == 0 || width > MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE)
        FailStart("the display size is out of range");
    auto display = std::make_unique<VorDisplay>();
    std::string error = "unknown reason";
    display->store = OpenSurfaceStore(width, height, &error);
    if (!display->store)
        FailStart(error.c_str());
    BackBuffer = display->Make(width, height);
    if (!BackBuffer)
        FailStart("there is no memory for the back buffer");
    m_display = display.release();
}

VorGFX::~VorGFX()
{
    delete m_display;
}

int VorGFX::CreateSurface(WORD width, WORD height, IDirectDrawSurface7** surface)
{
    if (!surface)
        return -1;
    *surface = m_display->Make(width, height);
    return *surface ? 0 : -1;
}

int VorGFX::ReleaseSurface(IDirectDrawSurface7* surface)
{
    if (!m_display->Find(surface) || surface == BackBuffer)
        return -1;
    m_display->Free(surface);
    return 0;
}

void VorGFX::Lock(IDirectDrawSurface7* surface)
{
    LockedMem = nullptr;
    LockedPitch = 0;
    SurfaceRecord* record = m_display->Find(surface);
    if (!record || !record->Idle() || m_display->lockedSurfaces >= MAX_LOCKED_SURFACES)
        return;
    BYTE* memory = nullptr;
    LONG pitch = 0;
    if (!m_display->store->Lock(surface, &memory, &pitch))
        return;
    record->locked = true;
    ++m_display->lockedSurfaces;
    LockedMem = memory;
    LockedPitch = pitch;
}

void VorGFX::UnLock(IDirectDrawSurface7* surface)
{
    SurfaceRecord* record = m_display->Find(surface);
    if (!record || !record->locked)
        return;
    m_display->store->Unlock(surface);
    record->locked = false;
    --m_display->lockedSurfaces;
}

HDC VorGFX::GetDC(IDirectDrawSurface7* surface)
{
    SurfaceRecord* record = m_display->Find(surface);
    if (!record || !record->Idle())
        return nullptr;
    record->dc = m_display->store->GetDC(surface);
    return record->dc;
}

void VorGFX::ReleaseDC(IDirectDrawSurface7* surface, HDC dc)
{
    SurfaceRecord* record = m_display->Find(surface);
    if (!record || !dc || record->dc != dc)
        return;
    m_display->store->ReleaseDC(surface, dc);
    record->dc = nullptr;
}

void VorGFX::SetColorKey(DWORD low, DWORD high, IDirectDrawSurface7* surface)
{
    SurfaceRecord* record = m_display->Find(surface);
    if (!record)
        return;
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
    if (m_display->Find(BackBuffer)->Idle())
        m_display->store->Present(BackBuffer);
}

void VorGFX::WindowMoved()
{
    if (m_display->Find(BackBuffer)->Idle())
        m_display->store->ShowAgain(BackBuffer);
}
