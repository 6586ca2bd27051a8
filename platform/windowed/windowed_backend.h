// A windowed back end, as the process entry starts it: one value, whose
// parts it hands to UseBackend. Each windowed back end's folder holds one.
//
// Threads: the program's one thread.
#pragma once

#include "backend/backend.h"

class WindowedBackend {
public:
    virtual ~WindowedBackend() = default;

    // Starts what the back end shows on, before the process starts threads
    // of its own: a library may fork while it starts, and a child forked
    // while another thread holds a lock (the allocator's) can hang for ever.
    // false where it has nothing to show on (no display, say).
    virtual bool Start() = 0;

    // The parts, for UseBackend.
    virtual Backend Parts() = 0;
};
