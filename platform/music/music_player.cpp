// The FSOUND and FMUSIC calls: songs loaded, played and freed on the sound
// device in use. Each asks --watch's carry (song_carry.h) whether the song it
// is given lives on into the next run.
#include "music_player.h"

#include <cstring>

#include <fmod.h>
#include <windows.h>

#include "song.h"
#include "song_carry.h"
#include "sound_device.h"

namespace {

constexpr int DEFAULT_RATE = 44100;
// The rates libopenmpt renders at; a request outside them gets the default.
constexpr int LOWEST_RATE = 8000;
constexpr int HIGHEST_RATE = 192000;
constexpr int CHANNELS = 2;

SoundDevice* g_device = nullptr;
// The device opened by FSOUND_Init; NULL while none is open.
SoundDevice* g_openDevice = nullptr;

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
    return g_openDevice ? g_rate : 0;
}

void UseSoundDevice(SoundDevice* device)
{
    g_device = device;
}

SoundDevice* CurrentSoundDevice()
{
    return g_device;
}

// The sound belongs to no window on this platform.
signed char FSOUND_SetHWND(void*)
{
    return TRUE;
}

signed char FSOUND_Init(int mixrate, int, unsigned int)
{
    if (g_openDevice)
        return TRUE;
    if (!g_device)
        return FALSE;
    const int wanted = mixrate >= LOWEST_RATE && mixrate <= HIGHEST_RATE ? mixrate : DEFAULT_RATE;
    // Opening a device may start a sound server, by forking; no thread of
    // ours may be running then, lest the child inherit a lock it holds.
    FinishSongLoadingPreparation();
    int obtained = 0;
    g_playing = nullptr;
    if (!g_device->Open(wanted, MixPlayingSong, &obtained))
        return FALSE;
    // Nothing plays yet, so the device may already be mixing.
    g_rate = obtained;
    g_openDevice = g_device;
    return TRUE;
}

void FSOUND_Close()
{
    if (CarryThroughClose())
        return;
    if (!g_openDevice)
        return;
    // Closing waits for the device's mixing to end, so no song is read after it.
    g_openDevice->Close();
    g_openDevice = nullptr;
    g_playing = nullptr;
    g_rate = 0;
}

FMUSIC_MODULE* FMUSIC_LoadSong(const char* name)
{
    if (!name)
        return nullptr;
    if (FMUSIC_MODULE* carried = TakeUpCarriedSong(name))
        return carried;
    return LoadSong(name);
}

signed char FMUSIC_PlaySong(FMUSIC_MODULE* mod)
{
    if (!mod || !g_openDevice)
        return FALSE;
    // Carried from the run before, it plays on from where it was.
    if (ResumeCarriedSong(mod) && g_playing == mod)
        return TRUE;
    g_openDevice->Lock();
    RewindSong(mod);
    g_playing = mod;
    g_openDevice->Unlock();
    return TRUE;
}

signed char FMUSIC_IsPlaying(FMUSIC_MODULE* mod)
{
    return mod && g_openDevice && g_playing == mod ? TRUE : FALSE;
}

signed char FMUSIC_StopSong(FMUSIC_MODULE* mod)
{
    if (!mod)
        return FALSE;
    if (mod == g_playing && SongCarryAsked())
        return TRUE;
    if (g_openDevice && g_playing == mod) {
        g_openDevice->Lock();
        g_playing = nullptr;
        g_openDevice->Unlock();
    }
    return TRUE;
}

signed char FMUSIC_FreeSong(FMUSIC_MODULE* mod)
{
    if (!mod)
        return FALSE;
    if (mod == g_playing && CarrySong(mod))
        return TRUE;
    ForgetCarriedSong(mod);
    FMUSIC_StopSong(mod);
    FreeSong(mod);
    return TRUE;
}
