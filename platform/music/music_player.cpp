// The FSOUND calls and the playing of songs, on the sound device in use.
#include "music_player.h"

#include <cstring>

#include <fmod.h>
#include <windows.h>

#include "song.h"
#include "sound_device.h"

namespace {

constexpr int DEFAULT_RATE = 44100;
// The rates libopenmpt renders at; a request outside them gets the default.
constexpr int LOWEST_RATE = 8000;
constexpr int HIGHEST_RATE = 192000;
constexpr int CHANNELS = 2;

bool g_open = false;

// Read by the device's mixing: written only under the device's lock, or
// while the device is closed.
int g_rate = 0;
FMUSIC_MODULE* g_playing = nullptr;

}  // namespace

void MixPlayingSong(std::int16_t* out, std::size_t frames)
{
    std::size_t done = 0;
    if (g_playing)
        done = MixSong(g_playing, g_rate, out, frames);
    std::memset(out + done * CHANNELS, 0, (frames - done) * CHANNELS * sizeof(std::int16_t));
}

int PlayerRate()
{
    return g_open ? g_rate : 0;
}

// The sound belongs to no window on this platform.
signed char FSOUND_SetHWND(void*)
{
    return TRUE;
}

signed char FSOUND_Init(int mixrate, int, unsigned int)
{
    if (g_open)
        return TRUE;
    const int wanted = mixrate >= LOWEST_RATE && mixrate <= HIGHEST_RATE ? mixrate : DEFAULT_RATE;
    int obtained = 0;
    g_playing = nullptr;
    if (!CurrentSoundDevice().Open(wanted, &obtained))
        return FALSE;
    // Nothing plays yet, so the device may already be mixing.
    g_rate = obtained;
    g_open = true;
    return TRUE;
}

void FSOUND_Close()
{
    if (!g_open)
        return;
    // Closing waits for the device's mixing to end, so no song is read after it.
    CurrentSoundDevice().Close();
    g_open = false;
    g_playing = nullptr;
    g_rate = 0;
}

signed char FMUSIC_PlaySong(FMUSIC_MODULE* mod)
{
    if (!mod || !g_open)
        return FALSE;
    SoundDevice& device = CurrentSoundDevice();
    device.Lock();
    RewindSong(mod);
    g_playing = mod;
    device.Unlock();
    return TRUE;
}

signed char FMUSIC_IsPlaying(FMUSIC_MODULE* mod)
{
    return mod && g_open && g_playing == mod ? TRUE : FALSE;
}

signed char FMUSIC_StopSong(FMUSIC_MODULE* mod)
{
    if (!mod)
        return FALSE;
    if (g_open && g_playing == mod) {
        SoundDevice& device = CurrentSoundDevice();
        device.Lock();
        g_playing = nullptr;
        device.Unlock();
    }
    return TRUE;
}
