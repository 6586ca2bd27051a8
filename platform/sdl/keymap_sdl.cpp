/*
 * Translates between SDL keys and virtual-key codes by linear search of two tables. The main table
 * serves both directions; the keypad table serves only the way from SDL, where the NumLock bit
 * picks the answer. Several keys can share one virtual-key code, and the way back takes the first
 * row that has it, so the order of rows matters.
 */
#include "keymap_sdl.h"

#include <vector>

#include "win32_window.h"

namespace {

struct KeyEntry {
    SDL_Keycode key;
    SDL_Scancode scancode;
    int virtualKey;
};

std::vector<KeyEntry> BuildTable()
{
    // Where two keys share a code, the one the reverse search should give stands first: VK_RETURN
    // gives SDLK_RETURN, not the keypad's Enter.
    std::vector<KeyEntry> table = {
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, VK_RIGHT},
        {SDLK_UP, SDL_SCANCODE_UP, VK_UP},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, VK_DOWN},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, VK_SPACE},
        {SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK},
        {SDLK_HOME, SDL_SCANCODE_HOME, VK_HOME},
        {SDLK_END, SDL_SCANCODE_END, VK_END},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, VK_PRIOR},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, VK_NEXT},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, VK_INSERT},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, VK_DELETE},
        {SDLK_PAUSE, SDL_SCANCODE_PAUSE, VK_PAUSE},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, VK_SHIFT},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, VK_CONTROL},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, VK_CONTROL},
        {SDLK_LALT, SDL_SCANCODE_LALT, VK_MENU},
        {SDLK_RALT, SDL_SCANCODE_RALT, VK_MENU},
    };
    // Letters run in order in all three columns, so one offset serves: i = 2 gives SDLK_c,
    // SDL_SCANCODE_C and 'C'.
    for (int i = 0; i < 26; ++i)
        table.push_back({SDLK_a + i, static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), 'A' + i});
    // SDL numbers the digit scancodes 1..9, 0, as they lie on the keyboard.
    table.push_back({SDLK_0, SDL_SCANCODE_0, '0'});
    // The scancodes start at 1, hence the - 1: i = 9 gives SDL_SCANCODE_1 + 8, which is
    // SDL_SCANCODE_9.
    for (int i = 1; i <= 9; ++i)
        table.push_back({SDLK_0 + i, static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i - 1), '0' + i});
    // Stops at F12, because SDL's scancode for F13 does not follow on from it.
    for (int i = 0; i < 12; ++i)
        table.push_back({SDLK_F1 + i, static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i), VK_F1 + i});
    return table;
}

const std::vector<KeyEntry>& Table()
{
    // Built once, on the first call, and constant from then on.
    static const std::vector<KeyEntry> table = BuildTable();
    return table;
}

// The keypad's keys, which SDL names the same whatever NumLock says, and what
// they are with NumLock on and off.
struct KeypadEntry {
    SDL_Keycode key;
    SDL_Scancode scancode;
    int numLockOn;
    int numLockOff;
};

const KeypadEntry KEYPAD[] = {
    {SDLK_KP_0, SDL_SCANCODE_KP_0, VK_NUMPAD0, VK_INSERT},
    {SDLK_KP_1, SDL_SCANCODE_KP_1, VK_NUMPAD1, VK_END},
    {SDLK_KP_2, SDL_SCANCODE_KP_2, VK_NUMPAD2, VK_DOWN},
    {SDLK_KP_3, SDL_SCANCODE_KP_3, VK_NUMPAD3, VK_NEXT},
    {SDLK_KP_4, SDL_SCANCODE_KP_4, VK_NUMPAD4, VK_LEFT},
    {SDLK_KP_5, SDL_SCANCODE_KP_5, VK_NUMPAD5, VK_CLEAR},
    {SDLK_KP_6, SDL_SCANCODE_KP_6, VK_NUMPAD6, VK_RIGHT},
    {SDLK_KP_7, SDL_SCANCODE_KP_7, VK_NUMPAD7, VK_HOME},
    {SDLK_KP_8, SDL_SCANCODE_KP_8, VK_NUMPAD8, VK_UP},
    {SDLK_KP_9, SDL_SCANCODE_KP_9, VK_NUMPAD9, VK_PRIOR},
    {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DELETE},
};

}  // namespace

int VirtualKeyFromHost(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers)
{
    // Keypad 7 gives VK_NUMPAD7 with KMOD_NUM set and VK_HOME without. Keypad Enter has no row
    // here, so it falls through to the main table whatever NumLock says.
    for (const KeypadEntry& e : KEYPAD)
        if (e.key == key || e.scancode == scancode)
            return (modifiers & KMOD_NUM) ? e.numLockOn : e.numLockOff;
    // All key codes are tried before any scancode. On a French layout the key at SDL_SCANCODE_A
    // sends SDLK_q; testing both in one pass would stop at the row for A and return 'A' instead of
    // 'Q'.
    for (const KeyEntry& e : Table())
        if (e.key == key)
            return e.virtualKey;
    for (const KeyEntry& e : Table())
        if (e.scancode == scancode)
            return e.virtualKey;
    return 0;
}

bool HostKeyFromVirtualKey(int virtualKey, SDL_Keycode* key, SDL_Scancode* scancode)
{
    // The keypad table is not searched, so VK_NUMPAD0 gives false. The outputs are written only on
    // a match.
    for (const KeyEntry& e : Table()) {
        if (e.virtualKey == virtualKey) {
            *key = e.key;
            *scancode = e.scancode;
            return true;
        }
    }
    return false;
}
