// What the music calls play on: a back end's sound device. A live device
// mixes on a thread of its own (SDL audio, waveOut); a device with no threads
// (the browser's, a capture's) mixes on the program's thread when its back end
// asks it to. Either way the device is given the function that mixes when it
// opens, and calls nothing of the music code but that.
//
// The back end the process entry chooses (backend/backend.h) hands its device
// over with UseSoundDevice; on Windows the program file does so before
// WinMain. Until then there is none, and the music is silent.
//
// Threads: Open, Close, Lock and Unlock run on the program's thread. The
// device calls mix from wherever it mixes; never while Lock is held, and
// never again once Close has returned.
#pragma once

#include <cstddef>
#include <cstdint>

// Fills out with frames stereo frames of 16-bit sound (2 * frames samples,
// left first), at the rate the device was opened at.
using MixFunction = void (*)(std::int16_t* out, std::size_t frames);

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Opens the device for 16-bit stereo at rate Hz and starts it mixing
    // with mix; *obtained gets the rate it really mixes at. false when there
    // is no device.
    virtual bool Open(int rate, MixFunction mix, int* obtained) = 0;
    virtual void Close() = 0;

    // Holds the device out of mix, so what mix reads can change.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// Hands over the device of the chosen back end; NULL for none. Only while no
// device is open.
void UseSoundDevice(SoundDevice* device);

// The device in use; NULL when there is none.
SoundDevice* CurrentSoundDevice();
