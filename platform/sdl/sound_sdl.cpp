#include "sound_sdl.h"

#include <cstdint>
#include <cstdio>

#include <alsa/asoundlib.h>

namespace {

constexpr int CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;

void MixCallback(void* device, Uint8* stream, int len)
{
    const std::size_t frames = static_cast<std::size_t>(len) / (CHANNELS * sizeof(std::int16_t));
    (*static_cast<MixFunction*>(device))(reinterpret_cast<std::int16_t*>(stream), frames);
}

// alsa-lib writes each step of a failed search for a card to stderr, which
// on a machine with no sound card is eight lines about nothing the user can
// mend. SDL loads the same alsa-lib, so this handler is the one it uses.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...)
{
}

}  // namespace

bool SdlSound::Open(int rate, MixFunction mix, int* obtained)
{
    snd_lib_error_set_handler(IgnoreAlsaMessage);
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
        // With no device at all the silence is expected; a device that is
        // there but will not open (busy, no permission) is the user's to mend.
        if (SDL_GetNumAudioDevices(0) > 0)
            std::fprintf(stderr, "readme-intro: the music is silent: cannot open the sound device: %s\n",
                         SDL_GetError());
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
