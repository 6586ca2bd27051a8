// The sound device on SDL audio: its callback, on SDL's audio thread, mixes
// the playing song.
#include <SDL.h>

#include "backend/backend.h"
#include "music_player.h"

namespace {

constexpr int CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;

void MixCallback(void*, Uint8* stream, int len)
{
    const std::size_t frames = static_cast<std::size_t>(len) / (CHANNELS * sizeof(std::int16_t));
    MixPlayingSong(reinterpret_cast<std::int16_t*>(stream), frames);
}

class SdlSound : public SoundDevice {
public:
    bool Open(int rate, int* obtained) override
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        SDL_AudioSpec wanted{};
        wanted.freq = rate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = CHANNELS;
        wanted.samples = BUFFER_FRAMES;
        wanted.callback = MixCallback;
        SDL_AudioSpec got{};
        // SDL converts any format or channel count the device wants; only the
        // rate is left to the device, and the mixer renders at what it gets.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (m_device == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        *obtained = got.freq;
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }

    // Closing waits for the audio thread to end.
    void Close() override
    {
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Lock() override { SDL_LockAudioDevice(m_device); }
    void Unlock() override { SDL_UnlockAudioDevice(m_device); }

private:
    SDL_AudioDeviceID m_device = 0;
};

}  // namespace

SoundDevice& LiveSoundDevice()
{
    static SdlSound s_device;
    return s_device;
}
