// The live sound device on SDL audio: its callback, on SDL's audio thread,
// calls the mixing it was given. Private to sdl/. alsa-lib's messages never
// reach stderr; a device that is there but fails to open gets one line.
#pragma once

#include <SDL.h>

#include "music/sound_device.h"

class SdlSound : public SoundDevice {
public:
    bool Open(int rate, MixFunction mix, int* obtained) override;
    // Waits for the audio thread to end.
    void Close() override;
    void Lock() override;
    void Unlock() override;

private:
    SDL_AudioDeviceID m_device = 0;
    MixFunction m_mix = nullptr;
};
