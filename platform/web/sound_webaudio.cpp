#include "sound_webaudio.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <emscripten.h>

#include "backend/backend.h"
#include "music/music_player.h"

namespace {

// Never more than this is mixed in one turn, however long the page was away.
constexpr int MOST_FRAMES_A_TURN = 44100;

// clang-format off
EM_JS(int, js_audio_open, (int rate), { return readmeIntroPage.audio.open(rate); });
// clang-format on

// clang-format off
EM_JS(void, js_audio_close, (), { readmeIntroPage.audio.close(); });
// clang-format on

// clang-format off
EM_JS(int, js_audio_wanted, (), { return readmeIntroPage.audio.wanted(); });
// clang-format on

// clang-format off
EM_JS(void, js_audio_play, (const std::int16_t* samples, int frames),
      { readmeIntroPage.audio.play(HEAP16.subarray(samples >> 1, (samples >> 1) + 2 * frames), frames); });
// clang-format on

class WebAudioSound : public SoundDevice {
public:
    bool Open(int rate, int* obtained) override
    {
        *obtained = js_audio_open(rate);
        m_open = *obtained > 0;
        return m_open;
    }

    void Close() override
    {
        js_audio_close();
        m_open = false;
    }

    // Nothing mixes but the program's own thread.
    void Lock() override {}
    void Unlock() override {}

    void TopUp()
    {
        if (!m_open)
            return;
        const int frames = std::min(js_audio_wanted(), MOST_FRAMES_A_TURN);
        if (frames <= 0)
            return;
        m_samples.resize(static_cast<std::size_t>(frames) * 2);
        MixPlayingSong(m_samples.data(), static_cast<std::size_t>(frames));
        js_audio_play(m_samples.data(), frames);
    }

private:
    bool m_open = false;
    std::vector<std::int16_t> m_samples;
};

WebAudioSound g_sound;

}  // namespace

SoundDevice& LiveSoundDevice()
{
    return g_sound;
}

void TopUpWebAudio()
{
    g_sound.TopUp();
}
