// Test seam: host input pushed through SDL's own event queue, so that the
// next PeekMessageA translates it exactly as it translates real input.
//
// Needs a window made by CreateWindowExA (the events go to the newest one).
#pragma once

// A press (down) or release of the key that gives virtual-key code vk;
// repeat marks an auto-repeated press. Returns false when there is no window
// or no host key gives vk.
bool InjectKeyForTesting(int vk, bool down, bool repeat);
