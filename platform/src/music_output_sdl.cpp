// The sound output on SDL audio: the FSOUND calls and the callback that mixes
// the playing song.
#include <fmod.h>
#include <testing/music_probe.h>
#include <win32_types.h>

#include <cstdint>
#include <cstring>

#include <SDL.h>

#include "music_output.h"
#include "music_song.h"

namespace {

constexpr int kDefaultRate = 44100;
// The rates libopenmpt renders at; a request outside them gets the default.
constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

void* s_hwnd = nullptr;
SDL_AudioDeviceID s_device = 0;

// Read by the callback on SDL's audio thread: written only while the device
// is locked, or before it starts and after it is closed.
int s_rate = kDefaultRate;
FMUSIC_MODULE* s_playing = nullptr;

// Fills the whole buffer on every call: what the song does not render is
// silence, never what the buffer held before.
void MixCallback(void*, Uint8* stream, int len) {
    const std::size_t frames = static_cast<std::size_t>(len) / (kChannels * sizeof(std::int16_t));
    std::size_t done = 0;
    if (s_playing != nullptr) {
        done = MixSong(s_playing, s_rate, reinterpret_cast<std::int16_t*>(stream), frames);
    }
    const std::size_t doneBytes = done * kChannels * sizeof(std::int16_t);
    std::memset(stream + doneBytes, 0, static_cast<std::size_t>(len) - doneBytes);
}

}  // namespace

signed char FSOUND_SetHWND(void* hwnd) {
    s_hwnd = hwnd;
    return TRUE;
}

signed char FSOUND_Init(int mixrate, int, unsigned int) {
    if (s_device != 0) {
        return TRUE;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return FALSE;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = mixrate >= kLowestRate && mixrate <= kHighestRate ? mixrate : kDefaultRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = MixCallback;
    SDL_AudioSpec obtained{};
    // SDL converts any format or channel count the device wants; only the
    // rate is left to the device, and the mixer renders at what it gets.
    s_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (s_device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return FALSE;
    }
    s_rate = obtained.freq;
    SDL_PauseAudioDevice(s_device, 0);
    return TRUE;
}

void FSOUND_Close() {
    if (s_device == 0) {
        return;
    }
    // Closing waits for the audio thread to end, so no song is read after it.
    SDL_CloseAudioDevice(s_device);
    s_device = 0;
    s_playing = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MusicOutputPlay(FMUSIC_MODULE* song) {
    if (s_device == 0) {
        return false;
    }
    SDL_LockAudioDevice(s_device);
    RewindSong(song);
    s_playing = song;
    SDL_UnlockAudioDevice(s_device);
    return true;
}

bool MusicOutputIsPlaying(const FMUSIC_MODULE* song) {
    return s_device != 0 && s_playing == song;
}

void MusicOutputStop(const FMUSIC_MODULE* song) {
    if (s_device == 0 || s_playing != song) {
        return;
    }
    SDL_LockAudioDevice(s_device);
    s_playing = nullptr;
    SDL_UnlockAudioDevice(s_device);
}

int MusicProbeRate() {
    return s_device != 0 ? s_rate : 0;
}

bool MusicProbeMix(std::int16_t* out, int frames) {
    if (s_device == 0 || frames <= 0) {
        return false;
    }
    SDL_LockAudioDevice(s_device);
    MixCallback(nullptr, reinterpret_cast<Uint8*>(out), frames * kChannels * static_cast<int>(sizeof(std::int16_t)));
    SDL_UnlockAudioDevice(s_device);
    return true;
}

void MusicProbeHoldDevice(bool hold) {
    if (s_device != 0) {
        SDL_PauseAudioDevice(s_device, hold ? 1 : 0);
    }
}
