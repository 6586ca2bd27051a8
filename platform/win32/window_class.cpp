/*
 * Keeps window classes in registration order, so that a class's atom is FIRST_ATOM plus its
 * position. Nothing is removed or reordered, which keeps atoms valid.
 */
#include "window_class.h"

#include <cstdint>
#include <string>
#include <vector>

#include <strings.h>

namespace {

struct WindowClass {
    std::string name;
    WNDPROC procedure;
    HBRUSH background;
};

std::vector<WindowClass> g_classes;

// Atoms start where Windows' string atoms start, so they never look like a
// small integer resource id.
constexpr std::uintptr_t FIRST_ATOM = 0xC000;

bool IsAtom(LPCSTR name)
{
    return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF;
}

const WindowClass* FindClass(LPCSTR name)
{
    if (!name)
        return nullptr;
    if (IsAtom(name)) {
        // Unsigned, so a value below FIRST_ATOM wraps to a huge index and fails the bound check;
        // 0xC001 gives index 1.
        const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(name) - FIRST_ATOM;
        return index < g_classes.size() ? &g_classes[index] : nullptr;
    }
    for (const WindowClass& c : g_classes)
        if (strcasecmp(c.name.c_str(), name) == 0)
            return &c;
    return nullptr;
}

}  // namespace

WORD WINAPI RegisterClassExA(const WNDCLASSEXA* wc)
{
    // IsAtom comes before the name is read, since so small a value is no string; a name already
    // registered gives 0.
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || IsAtom(wc->lpszClassName) || !*wc->lpszClassName ||
        FindClass(wc->lpszClassName))
        return 0;
    // Stops at 0x3FFF classes, so the last atom is 0xFFFE and still fits a WORD.
    if (g_classes.size() >= 0xFFFF - FIRST_ATOM)
        return 0;
    g_classes.push_back({wc->lpszClassName, wc->lpfnWndProc, wc->hbrBackground});
    return static_cast<WORD>(FIRST_ATOM + g_classes.size() - 1);
}

HBRUSH ClassBrush(LPCSTR className)
{
    const WindowClass* c = FindClass(className);
    return c ? c->background : nullptr;
}

WNDPROC ClassProcedure(LPCSTR className)
{
    const WindowClass* c = FindClass(className);
    return c ? c->procedure : nullptr;
}
