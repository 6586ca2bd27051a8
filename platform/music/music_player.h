// The playing song, as the music calls set it and the sound device mixes it.
// Private to the music code and its test probe.
//
// Threads: the state is read by the device's mixing and changed by the
// program's thread only under the device's lock (sound_device.h).
#pragma once

#include <cstddef>
#include <cstdint>

// The mixing the player gives its device (a MixFunction): fills out with
// frames stereo frames (2 * frames samples, left first) of the playing song
// at the open device's rate; what the song does not fill, or everything when
// no song plays, is silence.
void MixPlayingSong(std::int16_t* out, std::size_t frames);

// The rate the open device mixes at, in Hz; 0 while no device is open.
int PlayerRate();
