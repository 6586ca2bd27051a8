// The sound device of a capture: it has no thread and no output of its own.
// The capture asks for each frame's samples on the program's thread, so the
// sound keeps in step with the frames.
#pragma once

#include <cstddef>
#include <cstdint>

#include "music/sound_device.h"

// Every capture is mixed at this rate, whatever the program asks for.
constexpr int CAPTURE_SOUND_RATE = 44100;

class CaptureSound : public SoundDevice {
public:
    bool Open(int rate, MixFunction mix, int* obtained) override;
    void Close() override;
    void Lock() override;
    void Unlock() override;

    // The next frames stereo frames of the playing song into out (2 * frames
    // samples, left first); silence while the device is closed.
    void Mix(std::int16_t* out, std::size_t frames);

private:
    MixFunction m_mix = nullptr;
};
