// The Windows back end: the program stands on the real Win32 and GDI, so only
// the graphics class's output and the music's sound device are ours. The
// program file hands both over before WinMain (windows_backend.cpp).
//
// Threads: the program's one thread.
#pragma once

#include "music/sound_device.h"
#include "vorgfx/video_output.h"

// DirectDraw 7 where it starts, GDI DIB sections where it does not
// (surface_store_windows.cpp), in the program's one visible window.
VideoOutput& WindowsVideoOutput();

// waveOut, mixing on a thread of its own (sound_waveout.cpp).
SoundDevice& WaveOutSoundDevice();
