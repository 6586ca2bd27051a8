// Surfaces as GDI DIB sections, for a system where DirectDraw cannot start.
// Each surface keeps its own memory device context, so drawing text into it
// and reading its pixels need no copy.
#include <cstring>

#include "surface_store_windows.h"

namespace {

struct GdiSurface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    BYTE* bits = nullptr;
    LONG pitch = 0;
    int width = 0;
    int height = 0;
};

// The program holds a GDI surface as an IDirectDrawSurface7 pointer it never
// calls through; only this file turns it back.
GdiSurface* Of(IDirectDrawSurface7* surface)
{
    return reinterpret_cast<GdiSurface*>(surface);
}

// A top-down RGB565 DIB header: BITMAPINFO with the three channel masks.
struct Rgb565Info {
    BITMAPINFOHEADER header;
    DWORD masks[3];
};

class GdiStore : public SurfaceStore {
public:
    explicit GdiStore(HWND window) : m_window(window) {}

    IDirectDrawSurface7* Create(int width, int height) override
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

        auto surface = std::make_unique<GdiSurface>();
        surface->dc = CreateCompatibleDC(nullptr);
        if (!surface->dc)
            return nullptr;
        void* bits = nullptr;
        surface->bitmap =
            CreateDIBSection(surface->dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!surface->bitmap) {
            DeleteDC(surface->dc);
            return nullptr;
        }
        surface->previous = SelectObject(surface->dc, surface->bitmap);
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
        SelectObject(surface->dc, surface->previous);
        DeleteObject(surface->bitmap);
        DeleteDC(surface->dc);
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

    HDC GetDC(IDirectDrawSurface7* handle) override { return Of(handle)->dc; }

    void ReleaseDC(IDirectDrawSurface7*, HDC) override { GdiFlush(); }

    void ShowAgain(IDirectDrawSurface7* handle) override { Present(handle); }

    void Present(IDirectDrawSurface7* handle) override
    {
        const GdiSurface* surface = Of(handle);
        HDC window = ::GetDC(m_window);
        BitBlt(window, 0, 0, surface->width, surface->height, surface->dc, 0, 0, SRCCOPY);
        ::ReleaseDC(m_window, window);
    }

private:
    HWND m_window;
};

}  // namespace

std::unique_ptr<SurfaceStore> OpenGdiStore(HWND window)
{
    return std::make_unique<GdiStore>(window);
}
