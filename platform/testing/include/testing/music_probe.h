// Test seam into the sound device: runs its mixing on the caller's thread, as
// the device would, so a test can hear what the device gets without waiting
// for it. Linked into tests only.
//
// Threads: takes the device's lock, so it is safe against the device's own
// thread; both advance the same song unless the device has no thread.
#pragma once

#include <cstdint>

// The rate in Hz the open device mixes at, or 0 when no device is open.
int MusicProbeRate();

// Mixes frames stereo frames into out (2 * frames samples, left first)
// exactly as the device fills its buffer. Returns false and leaves out alone
// when no device is open.
bool MusicProbeMix(std::int16_t* out, int frames);

// While on, FSOUND_Init opens a device with no thread of its own (a
// capture's, at 44100 Hz), so only MusicProbeMix advances the song. Takes
// effect at the next FSOUND_Init.
void UseThreadlessSoundDeviceForTesting(bool on);
