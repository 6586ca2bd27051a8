#include "sound_capture.h"

#include <cstring>

#include "music_player.h"

bool CaptureSound::Open(int, int* obtained)
{
    *obtained = CAPTURE_SOUND_RATE;
    return true;
}

// Nothing mixes behind the program's back, so there is nothing to stop or hold.
void CaptureSound::Close()
{
}

void CaptureSound::Lock()
{
}

void CaptureSound::Unlock()
{
}

void MixCapturedSound(std::int16_t* out, std::size_t frames)
{
    if (PlayerRate() == 0) {
        std::memset(out, 0, frames * 2 * sizeof(std::int16_t));
        return;
    }
    MixPlayingSong(out, frames);
}
