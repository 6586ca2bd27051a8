// A back end: what the Win32 subset, the graphics class and the music calls
// stand on, as one value. An entry makes one (a live one from the Linux
// table, linux/live_backends.h; a capture's; the browser page's) and hands it
// over once, before WinMain; each layer then uses its part and never asks
// where it came from. It is a folder of its own because it stands between
// the two: above win32/, vorgfx/ and music/, whose parts it carries, and
// below every back end that makes one.
//
// Threads: the program's one thread.
#pragma once

#include "music/sound_device.h"
#include "vorgfx/video_output.h"
#include "win32/clock.h"
#include "win32/host.h"

struct Backend {
    Host* host = nullptr;
    Clock* clock = nullptr;  // NULL: the system's steady clock
    VideoOutput* video = nullptr;
    SoundDevice* sound = nullptr;  // NULL: no sound device, the music is silent
};

// Hands each part to its layer, while the program holds no window, graphics
// object or open sound device. Tests that need another back end do the same.
void UseBackend(const Backend& backend);

// The parts in use now.
Backend CurrentBackend();
