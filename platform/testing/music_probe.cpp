#include "testing/music_probe.h"

#include "backend/backend.h"
#include "music/music_player.h"
#include "music/sound_capture.h"

int MusicProbeRate()
{
    return PlayerRate();
}

bool MusicProbeMix(std::int16_t* out, int frames)
{
    if (PlayerRate() == 0 || frames <= 0)
        return false;
    SoundDevice& device = CurrentSoundDevice();
    device.Lock();
    MixPlayingSong(out, static_cast<std::size_t>(frames));
    device.Unlock();
    return true;
}

void UseThreadlessSoundDeviceForTesting(bool on)
{
    // A capture's device has no thread: it mixes only when asked to.
    static CaptureSound s_threadless;
    Backend backend = CurrentBackend();
    backend.sound = on ? static_cast<SoundDevice*>(&s_threadless) : &LiveSoundDevice();
    UseBackend(backend);
}
