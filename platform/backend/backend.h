// The back end a Linux process runs on: what the Win32 subset, the graphics
// class and the music calls stand on. The process entry chooses one before it
// calls WinMain, the live one or a capture, and hands it over here in one
// call; tests that need another do the same.
//
// Threads: the program's one thread.
#pragma once

#include <memory>
#include <string>

#include "music/sound_device.h"
#include "vorgfx/surface_store.h"
#include "win32/host.h"

// What shows the graphics object's frames: it opens the object's store.
class Display {
public:
    virtual ~Display() = default;

    // The store of a graphics object with a width x height back buffer, shown
    // in window, the program's newest window. NULL, with *error saying why,
    // when the display cannot start.
    virtual std::unique_ptr<SurfaceStore> OpenStore(HostWindow* window, int width, int height, std::string* error) = 0;
};

struct Backend {
    Host* host = nullptr;
    Display* display = nullptr;
    SoundDevice* sound = nullptr;
};

// The live back end: a window on the screen, the keyboard and the clock
// through SDL, and SDL's sound output.
Backend LiveBackend();

// The back end in use: the live one until UseBackend hands over another.
// Safe during static initialisation, where the program's stopwatch reads
// the counter.
const Backend& CurrentBackend();

// Hands over the back end, every member set, while the program holds no
// window, graphics object or open sound device.
void UseBackend(const Backend& backend);

// The live parts; the build chooses the files that give them.
Host& LiveHost();
Display& LiveDisplay();
SoundDevice& LiveSoundDevice();
