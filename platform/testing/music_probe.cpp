#include "testing/music_probe.h"

#include "music/music_player.h"
#include "music/sound_device.h"

namespace {

// Mixes only when asked to.
class ThreadlessDevice : public SoundDevice {
public:
    bool Open(int rate, int* obtained) override
    {
        *obtained = rate;
        return true;
    }
    void Close() override {}
    void Lock() override {}
    void Unlock() override {}
};

}  // namespace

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
    static ThreadlessDevice s_threadless;
    UseSoundDevice(on ? static_cast<SoundDevice&>(s_threadless) : LiveSoundDevice());
}
