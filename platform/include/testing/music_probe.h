// Test seam into the sound output: runs its mixer on the caller's thread, as
// the audio device's thread would, so a test can hear what the device gets
// without waiting for it. Not used by the program.
//
// Threads: takes the audio device lock, so it is safe against the device's
// own thread; both advance the same song unless the device is held.
#pragma once

#include <cstdint>

// The rate in Hz the open device mixes at, or 0 when no device is open.
int MusicProbeRate();

// Mixes frames stereo frames into out (2 * frames samples, left first)
// exactly as the audio callback fills its buffer. Returns false and leaves
// out alone when no device is open.
bool MusicProbeMix(std::int16_t* out, int frames);

// While held, the device's own thread plays silence without mixing, so only
// MusicProbeMix advances the song. Does nothing when no device is open;
// FSOUND_Init always starts the device running.
void MusicProbeHoldDevice(bool hold);
