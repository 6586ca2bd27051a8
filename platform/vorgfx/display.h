// Where Flip's frames go, chosen once at start-up by the process entry: a
// window on a real display through an SDL renderer (display_sdl.cpp), or a
// capture that records every frame.
//
// Threads: the program's one thread, like VorGFX.
#pragma once

#include <memory>

#include "surface.h"

// The output of one VorGFX object, from its constructor to its destructor.
class DisplayOutput {
public:
    virtual ~DisplayOutput() = default;

    // Shows the back buffer (RGB565, the size the output was opened with).
    virtual void Present(const IDirectDrawSurface7& backBuffer) = 0;

    // Shows the last presented frame again, or black before the first.
    virtual void PresentAgain() = 0;
};

class DisplayHost {
public:
    virtual ~DisplayHost() = default;

    // An output for a width x height back buffer in the program's newest
    // window. NULL, with *error saying why, when the display cannot start.
    virtual std::unique_ptr<DisplayOutput> Open(int width, int height, const char** error) = 0;
};

// The display host in use: the live one until UseDisplayHost chooses another.
DisplayHost& CurrentDisplayHost();

// Chooses the display host for graphics objects constructed from now on.
void UseDisplayHost(DisplayHost& host);

// The live display host, a window on the screen; the build chooses which
// file gives it (display_sdl.cpp here).
DisplayHost& LiveDisplayHost();
