// Surfaces on DirectDraw 7 in windowed mode. ddraw.dll is loaded at run time
// so that a system without it still starts, on GDI.
#include <cstring>

#include "surface_store_windows.h"

namespace {

// The entry point is looked up by name at run time, so its signature has to be spelled out for the
// call.
typedef HRESULT(WINAPI* DirectDrawCreateExProc)(GUID*, LPVOID*, REFIID, IUnknown*);

// Accepts null, so the destructor can run after an Open that stopped half way.
template <typename T>
void ReleaseCom(T*& object)
{
    if (object) {
        object->Release();
        object = nullptr;
    }
}

// Open must succeed before the other methods are used, since they call through m_ddraw and
// m_primary unchecked. Surfaces from Create are not tracked here: the owner has to Destroy them
// before the store goes.
class DirectDrawStore : public WindowSurfaceStore {
public:
    explicit DirectDrawStore(HWND window) : WindowSurfaceStore(window) {}

    ~DirectDrawStore() override
    {
        // The order matters: the clipper is detached before it is released, the surfaces go before
        // the DirectDraw object, and the library is unloaded last because the code of all these
        // objects lives in it.
        if (m_primary)
            m_primary->SetClipper(nullptr);
        ReleaseCom(m_clipper);
        ReleaseCom(m_primary);
        ReleaseCom(m_ddraw);
        if (m_library)
            FreeLibrary(m_library);
    }

    // Stops at the first step that fails and leaves what it already obtained in the members, for
    // the destructor to release.
    bool Open()
    {
        m_library = LoadLibraryA("ddraw.dll");
        if (!m_library)
            return false;
        auto create = reinterpret_cast<DirectDrawCreateExProc>(
            reinterpret_cast<void*>(GetProcAddress(m_library, "DirectDrawCreateEx")));
        // A ddraw.dll that does not export DirectDrawCreateEx gives null here and counts as a
        // failure.
        if (!create || FAILED(create(nullptr, reinterpret_cast<void**>(&m_ddraw), IID_IDirectDraw7, nullptr)))
            return false;
        // DirectDraw requires the cooperative level before any surface is created. DDSCL_NORMAL
        // keeps the desktop's display mode.
        if (FAILED(m_ddraw->SetCooperativeLevel(m_window, DDSCL_NORMAL)))
            return false;

        DDSURFACEDESC2 desc;
        std::memset(&desc, 0, sizeof desc);
        // DirectDraw checks dwSize and refuses a descriptor that does not carry it.
        desc.dwSize = sizeof desc;
        desc.dwFlags = DDSD_CAPS;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        if (FAILED(m_ddraw->CreateSurface(&desc, &m_primary, nullptr)))
            return false;
        // The primary surface is the whole desktop. The clipper confines blits to the visible part
        // of the window, so that they do not paint over others.
        if (FAILED(m_ddraw->CreateClipper(0, &m_clipper, nullptr)) || FAILED(m_clipper->SetHWnd(0, m_window)) ||
            FAILED(m_primary->SetClipper(m_clipper)))
            return false;
        return true;
    }

    IDirectDrawSurface7* Create(int width, int height) override
    {
        DDSURFACEDESC2 desc;
        std::memset(&desc, 0, sizeof desc);
        desc.dwSize = sizeof desc;
        // Without DDSD_PIXELFORMAT the surface would take the desktop's format, and the 16-bit
        // pixel code would not match it.
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        desc.dwWidth = static_cast<DWORD>(width);
        desc.dwHeight = static_cast<DWORD>(height);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        desc.ddpfPixelFormat.dwSize = sizeof desc.ddpfPixelFormat;
        desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
        desc.ddpfPixelFormat.dwRGBBitCount = 16;
        desc.ddpfPixelFormat.dwRBitMask = 0xF800;
        desc.ddpfPixelFormat.dwGBitMask = 0x07E0;
        desc.ddpfPixelFormat.dwBBitMask = 0x001F;
        IDirectDrawSurface7* surface = nullptr;
        if (FAILED(m_ddraw->CreateSurface(&desc, &surface, nullptr)))
            return nullptr;

        // System memory comes as it was left; a new surface must be black.
        BYTE* memory = nullptr;
        LONG pitch = 0;
        // Create gives either a cleared surface or null, so one that cannot be locked for clearing
        // is released again.
        if (!Lock(surface, &memory, &pitch)) {
            surface->Release();
            return nullptr;
        }
        // Clears row by row, two bytes a pixel, because the pitch may be wider than the row.
        for (int y = 0; y < height; ++y)
            std::memset(memory + static_cast<std::ptrdiff_t>(y) * pitch, 0, static_cast<std::size_t>(width) * 2);
        Unlock(surface);
        return surface;
    }

    void Destroy(IDirectDrawSurface7* surface) override { surface->Release(); }

    // DDLOCK_WAIT retries while the surface is busy. On failure memory and pitch are left as they
    // were.
    bool Lock(IDirectDrawSurface7* surface, BYTE** memory, LONG* pitch) override
    {
        DDSURFACEDESC2 desc;
        std::memset(&desc, 0, sizeof desc);
        desc.dwSize = sizeof desc;
        if (FAILED(surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_SURFACEMEMORYPTR, nullptr)))
            return false;
        *memory = static_cast<BYTE*>(desc.lpSurface);
        *pitch = desc.lPitch;
        return true;
    }

    void Unlock(IDirectDrawSurface7* surface) override { surface->Unlock(nullptr); }

    HDC GetDC(IDirectDrawSurface7* surface) override
    {
        HDC dc = nullptr;
        return SUCCEEDED(surface->GetDC(&dc)) ? dc : nullptr;
    }

    void ReleaseDC(IDirectDrawSurface7* surface, HDC dc) override { surface->ReleaseDC(dc); }

    // Shows the frame with a blit to the primary surface, or through GDI once such a blit has been
    // refused.
    void Present(IDirectDrawSurface7* surface) override
    {
        DDSURFACEDESC2 desc;
        std::memset(&desc, 0, sizeof desc);
        desc.dwSize = sizeof desc;
        if (FAILED(surface->GetSurfaceDesc(&desc)))
            return;
        const FramePlacement place =
            PlaceInClientArea(m_window, static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight));
        // Blocks until the vertical blank begins, so the painting starts while the screen is not
        // being drawn.
        m_ddraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
        PaintAroundFrame(m_window, place);
        m_presented = true;
        if (m_presentByGdi) {
            PresentByGdi(surface, place);
            return;
        }
        // The primary surface is addressed in screen coordinates. With the client area at (100,
        // 50), a 640x360 frame placed at (0, 60) gives {0, 60, 640, 420}, then {100, 110, 740,
        // 470}. The RECT is passed as its two corner points.
        RECT target{place.x, place.y, place.x + place.width, place.y + place.height};
        MapWindowPoints(m_window, nullptr, reinterpret_cast<POINT*>(&target), 2);
        HRESULT result = m_primary->Blt(&target, surface, nullptr, DDBLT_WAIT, nullptr);
        // A lost primary, as after a change of display mode, is restored and the blit tried once
        // more. If Restore fails, the result stays DDERR_SURFACELOST, so this frame is dropped
        // without giving up on DirectDraw.
        if (result == DDERR_SURFACELOST && SUCCEEDED(m_primary->Restore()))
            result = m_primary->Blt(&target, surface, nullptr, DDBLT_WAIT, nullptr);
        // A driver that cannot convert RGB565 to the desktop's format in a
        // blit still shows the frame, from then on through GDI, which
        // converts any format.
        if (FAILED(result) && result != DDERR_SURFACELOST) {
            m_presentByGdi = true;
            PresentByGdi(surface, place);
        }
    }

private:
    void PresentByGdi(IDirectDrawSurface7* surface, const FramePlacement& place)
    {
        DDSURFACEDESC2 desc;
        std::memset(&desc, 0, sizeof desc);
        desc.dwSize = sizeof desc;
        if (FAILED(surface->GetSurfaceDesc(&desc)))
            return;
        // This is the store's own GetDC, for the frame; the one with :: below is the Win32 call,
        // for the window. Each context goes back through its matching ReleaseDC.
        HDC source = GetDC(surface);
        if (!source)
            return;
        HDC window = ::GetDC(m_window);
        SetStretchBltMode(window, place.smooth ? HALFTONE : COLORONCOLOR);
        StretchBlt(window, place.x, place.y, place.width, place.height, source, 0, 0, static_cast<int>(desc.dwWidth),
                   static_cast<int>(desc.dwHeight), SRCCOPY);
        ::ReleaseDC(m_window, window);
        ReleaseDC(surface, source);
    }

    HMODULE m_library = nullptr;
    IDirectDraw7* m_ddraw = nullptr;
    IDirectDrawSurface7* m_primary = nullptr;
    IDirectDrawClipper* m_clipper = nullptr;
    // Once set it stays set for the life of the store, so a refused blit is not tried again on
    // each frame.
    bool m_presentByGdi = false;
};

}  // namespace

std::unique_ptr<SurfaceStore> OpenDirectDrawStore(HWND window)
{
    auto store = std::make_unique<DirectDrawStore>(window);
    // On failure the half-opened store is destroyed here, and null tells the caller to try another
    // store.
    if (!store->Open())
        return nullptr;
    return store;
}
