#include "capture_sound.h"

#include <cstring>

bool CaptureSound::Open(int, MixFunction mix, int* obtained)
{
    m_mix = mix;
    *obtained = CAPTURE_SOUND_RATE;
    return true;
}

// Nothing mixes behind the program's back, so there is nothing to stop or hold.
void CaptureSound::Close()
{
    m_mix = nullptr;
}

void CaptureSound::Lock()
{
}

void CaptureSound::Unlock()
{
}

void CaptureSound::Mix(std::int16_t* out, std::size_t frames)
{
    if (m_mix)
        m_mix(out, frames);
    else
        std::memset(out, 0, frames * 2 * sizeof(std::int16_t));
}
