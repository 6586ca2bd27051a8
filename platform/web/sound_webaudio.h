// The sound device in a browser page, on Web Audio, which only the page's own
// thread has. The page asks for as much sound as keeps it a little ahead of
// what it plays; the device mixes that on the program's thread, a little at
// each frame when its back end tops it up, and hands it to the page whole.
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

    // Mixes the next part of what the page asked for, and hands it over
    // once it is all mixed; nothing while the device is closed.
    void TopUp();

private:
    MixFunction m_mix = nullptr;
    std::vector<std::int16_t> m_samples;
    int m_most = 0;    // frames mixed for one request at most
    int m_wanted = 0;  // frames of the request being mixed
    int m_mixed = 0;   // of them, mixed so far
};
