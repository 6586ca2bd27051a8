// SDL keys and Windows virtual-key codes: one table, read both ways.
#pragma once

#include <SDL.h>

// The virtual-key code of a host key: by key code (the layout's meaning),
// else by scancode (the key's position, for layouts with non-Latin letters).
// Keypad keys follow NumLock (in modifiers) as on Windows: digits while it is
// on, the arrows and editing keys while it is off. 0 for keys that have no
// code here.
int VirtualKeyFromHost(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers);

// The host key a virtual-key code comes from (the first in the table, e.g.
// left Shift for VK_SHIFT). false when no key gives this code.
bool HostKeyFromVirtualKey(int virtualKey, SDL_Keycode* key, SDL_Scancode* scancode);
