#include <cstdint>

#include "win32_window.h"

namespace {

// The stock icons and cursors have nothing behind them here; their handle is
// their integer resource name, which is unique and never NULL.
template <typename Handle>
Handle StockHandle(HINSTANCE instance, LPCSTR name)
{
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    if (instance || id == 0 || id > 0xFFFF)
        return nullptr;
    return reinterpret_cast<Handle>(id);
}

}  // namespace

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name)
{
    return StockHandle<HICON>(instance, name);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    return StockHandle<HCURSOR>(instance, name);
}
