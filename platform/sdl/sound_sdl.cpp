#include "sound_sdl.h"

#include <cstdint>

namespace {

constexpr int CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;

void MixCallback(void* device, Uint8* stream, int len)
{
    const std::size_t frames = static_cast<std::size_t>(len) / (CHANNELS * sizeof(std::int16_t));
    (*static_cast<MixFunction*>(device))(reinterpret_cast<std::int16_t*>(stream), frames);
}

}  // namespace

bool SdlSound::Open(int rate, MixFunction mix, int* obtained)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    m_mix = mix;
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = CHANNELS;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = MixCallback;
    wanted.userdata = &m_mix;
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

void SdlSound::Close()
{
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::Lock()
{
    SDL_LockAudioDevice(m_device);
}

void SdlSound::Unlock()
{
    SDL_UnlockAudioDevice(m_device);
}
