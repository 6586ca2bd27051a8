// The graphics object's store on Windows: DirectDraw 7 where it starts, GDI
// DIB sections where it does not.
#include <memory>
#include <string>

#include "surface_store_windows.h"

namespace {

// The window the object shows in: the program's one visible top-level window,
// which it has shown before constructing the object.
HWND FindProgramWindow()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER))
                return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

std::unique_ptr<SurfaceStore> OpenSurfaceStore(int, int, std::string* error)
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
