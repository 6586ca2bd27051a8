// The sound device in a browser page, on Web Audio. A page without threads
// cannot be asked for samples from elsewhere, so the device mixes on the
// program's thread: once a frame, after the page has had its turn, its back
// end tops it up with as much as keeps the sound a little ahead of what the
// page plays.
//
// Browsers let a page play sound only after the viewer's first key or click.
// Until then the song goes on in time and what is mixed is dropped, so the
// sound starts from where the song is then. Private to web/.
#pragma once

#include <cstdint>
#include <vector>

#include "music/sound_device.h"

class WebAudioSound : public SoundDevice {
public:
    bool Open(int rate, MixFunction mix, int* obtained) override;
    void Close() override;
    // Nothing mixes but the program's own thread.
    void Lock() override {}
    void Unlock() override {}

    // Tops up what is queued for Web Audio; nothing while the device is closed.
    void TopUp();

private:
    MixFunction m_mix = nullptr;
    std::vector<std::int16_t> m_samples;
};
