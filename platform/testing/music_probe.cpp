/*
 * Runs the player's mixing on the caller's thread, and swaps in a device without a thread on
 * request.
 */
#include "testing/music_probe.h"

#include "capture/capture_sound.h"
#include "music/music_player.h"
#include "sdl_backend_for_tests.h"

int MusicProbeRate()
{
    return PlayerRate();
}

bool MusicProbeMix(std::int16_t* out, int frames)
{
    SoundDevice* device = CurrentSoundDevice();
    if (PlayerRate() == 0 || frames <= 0 || !device)
        return false;
    // Held across the mix so that a device thread cannot advance the song meanwhile.
    device->Lock();
    MixPlayingSong(out, static_cast<std::size_t>(frames));
    device->Unlock();
    return true;
}

void UseThreadlessSoundDeviceForTesting(bool on)
{
    // A capture's device has no thread: it mixes only when asked to.
    static CaptureSound s_threadless;
    UseSoundDevice(on ? &s_threadless : TestSdlBackend().Parts().sound);
}
