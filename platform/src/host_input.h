// Host input turned into window messages, for PeekMessageA.
#pragma once

#include "win32_window.h"

// Takes waiting host events until one becomes a queued message (a key, a
// close request) and stores it in *msg. Events that Windows sends rather than
// posts (moves, focus changes) call the window procedure on the way. Returns
// false, without waiting, once no host event is left; events of destroyed
// windows and keys with no virtual-key code are dropped.
bool PollHostMessage(MSG* msg);
