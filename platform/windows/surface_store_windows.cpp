// The graphics object's store on Windows: DirectDraw 7 where it starts, GDI
// DIB sections where it does not.
#include <memory>
#include <string>

#include "surface_store_windows.h"
#include "windows_backend.h"

namespace {

// The window the object shows in: the program's one visible top-level window,
// which it has shown before constructing the object.
HWND FindProgramWindow()
{
    HWND found = nullptr;
    // Returning FALSE from the callback ends the search at the first match. found stays null when
    // no window fits, and that is what the caller tests.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            // Owned windows, such as dialogs, are passed over even when visible.
            if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER))
                return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

class WindowsVideo : public VideoOutput {
public:
    // The two sizes are not used here. error is written only when null is returned.
    std::unique_ptr<SurfaceStore> OpenStore(int, int, std::string* error) override
    {
        HWND window = FindProgramWindow();
        if (!window) {
            *error = "there is no window";
            return nullptr;
        }
        std::unique_ptr<SurfaceStore> store = OpenDirectDrawStore(window);
        if (!store)
            store = OpenGdiStore(window);
        if (!store)
            *error = "neither DirectDraw nor GDI can start";
        return store;
    }
};

}  // namespace

void WindowSurfaceStore::ShowAgain(IDirectDrawSurface7* backBuffer)
{
    if (m_presented) {
        // This reaches the derived store's own Present, so the frame is placed anew for the
        // window's current size.
        Present(backBuffer);
        return;
    }
    PaintAroundFrame(m_window, FramePlacement());
}

FramePlacement PlaceInClientArea(HWND window, int width, int height)
{
    RECT client{};
    GetClientRect(window, &client);
    return PlaceFrame(width, height, client.right - client.left, client.bottom - client.top);
}

void PaintAroundFrame(HWND window, const FramePlacement& place)
{
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at (0, 0), so right and bottom are its size. A frame that fills it
    // leaves nothing to paint.
    if (place.x == 0 && place.y == 0 && place.width == client.right && place.height == client.bottom)
        return;
    // Top and bottom bars take the full width, the side bars only the frame's height, so none
    // overlap. For a 640x480 frame at (80, 60) in 800x600, they are {0, 0, 800, 60}, {0, 540, 800,
    // 600}, {0, 60, 80, 540} and {720, 60, 800, 540}.
    const RECT bars[] = {
        {0, 0, client.right, place.y},
        {0, place.y + place.height, client.right, client.bottom},
        {0, place.y, place.x, place.y + place.height},
        {place.x + place.width, place.y, client.right, place.y + place.height},
    };
    HDC dc = ::GetDC(window);
    for (const RECT& bar : bars)
        if (bar.right > bar.left && bar.bottom > bar.top)
            FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ::ReleaseDC(window, dc);
}

VideoOutput& WindowsVideoOutput()
{
    // Made on the first call and kept until the program ends, so the reference stays valid.
    static WindowsVideo s_video;
    return s_video;
}
