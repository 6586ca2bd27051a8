// What the music calls play on: a live device whose own thread asks for
// samples (SDL audio on Linux, waveOut on Windows), or a capture's, which
// asks for exactly each frame's samples on the program's thread. On Linux it
// is part of the back end the process entry chooses (backend/backend.h).
//
// Threads: Open, Close, Lock and Unlock run on the program's thread. The
// device calls MixPlayingSong (music_player.h) from wherever it mixes; never
// while Lock is held, and never again once Close has returned.
#pragma once

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Opens the device for 16-bit stereo at rate Hz and starts it mixing;
    // *obtained gets the rate it really mixes at. false when there is no
    // device.
    virtual bool Open(int rate, int* obtained) = 0;
    virtual void Close() = 0;

    // Holds the device out of MixPlayingSong, so what it reads can change.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// The device in use: the back end's on Linux (backend/backend.cpp), waveOut
// on Windows (windows/sound_waveout.cpp).
SoundDevice& CurrentSoundDevice();
