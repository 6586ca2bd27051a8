// Surfaces as GDI DIB sections, for a system where DirectDraw cannot start.
// The program's pixels are the section's own bits, so locking needs no copy;
// GDI draws into a surface through a memory device context made for each
// GetDC and deleted at ReleaseDC, so a context given back draws no more.
#include <cstring>

#include "surface_store_windows.h"

namespace {

// A top-down RGB565 DIB header: BITMAPINFO with the three channel masks.
struct Rgb565Info {
    BITMAPINFOHEADER header;
    DWORD masks[3];
};

Rgb565Info Rgb565Header(int width, int height)
{
    Rgb565Info info;
    std::memset(&info, 0, sizeof info);
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 16;
    info.header.biCompression = BI_BITFIELDS;
    info.masks[0] = 0xF800;
    info.masks[1] = 0x07E0;
    info.masks[2] = 0x001F;
    return info;
}

struct GdiSurface {
    HBITMAP bitmap = nullptr;
    BYTE* bits = nullptr;
    LONG pitch = 0;
    int width = 0;
    int height = 0;
    HGDIOBJ previous = nullptr;  // what the lent context held before the bitmap
};

// The program holds a GDI surface as an IDirectDrawSurface7 pointer it never
// calls through; only this file turns it back.
GdiSurface* Of(IDirectDrawSurface7* surface)
{
    return reinterpret_cast<GdiSurface*>(surface);
}

class GdiStore : public WindowSurfaceStore {
public:
    explicit GdiStore(HWND window) : WindowSurfaceStore(window) {}

    IDirectDrawSurface7* Create(int width, int height) override
    {
        Rgb565Info info = Rgb565Header(width, height);
        auto surface = std::make_unique<GdiSurface>();
        void* bits = nullptr;
        surface->bitmap =
            CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!surface->bitmap)
            return nullptr;
        surface->bits = static_cast<BYTE*>(bits);
        surface->pitch = static_cast<LONG>((width * 2 + 3) & ~3);
        surface->width = width;
        surface->height = height;
        std::memset(surface->bits, 0, static_cast<std::size_t>(surface->pitch) * height);
        return reinterpret_cast<IDirectDrawSurface7*>(surface.release());
    }

    void Destroy(IDirectDrawSurface7* handle) override
    {
        GdiSurface* surface = Of(handle);
        DeleteObject(surface->bitmap);
        delete surface;
    }

    bool Lock(IDirectDrawSurface7* handle, BYTE** memory, LONG* pitch) override
    {
        // GDI may still be drawing into the bits.
        GdiFlush();
        *memory = Of(handle)->bits;
        *pitch = Of(handle)->pitch;
        return true;
    }

    void Unlock(IDirectDrawSurface7*) override {}

    HDC GetDC(IDirectDrawSurface7* handle) override
    {
        HDC dc = CreateCompatibleDC(nullptr);
        if (!dc)
            return nullptr;
        Of(handle)->previous = SelectObject(dc, Of(handle)->bitmap);
        return dc;
    }

    void ReleaseDC(IDirectDrawSurface7* handle, HDC dc) override
    {
        GdiFlush();
        SelectObject(dc, Of(handle)->previous);
        DeleteDC(dc);
    }

    void Present(IDirectDrawSurface7* handle) override
    {
        const GdiSurface* surface = Of(handle);
        const FramePlacement place = PlaceInClientArea(m_window, surface->width, surface->height);
        PaintAroundFrame(m_window, place);
        Rgb565Info info = Rgb565Header(surface->width, surface->height);
        HDC window = ::GetDC(m_window);
        SetStretchBltMode(window, place.smooth ? HALFTONE : COLORONCOLOR);
        StretchDIBits(window, place.x, place.y, place.width, place.height, 0, 0, surface->width, surface->height,
                      surface->bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
        ::ReleaseDC(m_window, window);
        m_presented = true;
    }
};

}  // namespace

std::unique_ptr<SurfaceStore> OpenGdiStore(HWND window)
{
    return std::make_unique<GdiStore>(window);
}
