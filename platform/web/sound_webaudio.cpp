#include "sound_webaudio.h"

#include <algorithm>

#include <emscripten.h>

namespace {

// Never more than this is mixed in one turn, however long the page was away.
constexpr int MOST_FRAMES_A_TURN = 44100;

// clang-format off
EM_JS(int, js_audio_open, (int rate), { return readmeIntroProgram.audio.open(rate); });
// clang-format on

// clang-format off
EM_JS(void, js_audio_close, (), { readmeIntroProgram.audio.close(); });
// clang-format on

// clang-format off
EM_JS(int, js_audio_wanted, (), { return readmeIntroProgram.audio.wanted(); });
// clang-format on

// clang-format off
EM_JS(void, js_audio_play, (const std::int16_t* samples, int frames),
      { readmeIntroProgram.audio.play(HEAP16.subarray(samples >> 1, (samples >> 1) + 2 * frames), frames); });
// clang-format on

}  // namespace

bool WebAudioSound::Open(int rate, MixFunction mix, int* obtained)
{
    *obtained = js_audio_open(rate);
    m_mix = *obtained > 0 ? mix : nullptr;
    return m_mix != nullptr;
}

void WebAudioSound::Close()
{
    js_audio_close();
    m_mix = nullptr;
}

void WebAudioSound::TopUp()
{
    if (!m_mix)
        return;
    const int frames = std::min(js_audio_wanted(), MOST_FRAMES_A_TURN);
    if (frames <= 0)
        return;
    m_samples.resize(static_cast<std::size_t>(frames) * 2);
    m_mix(m_samples.data(), static_cast<std::size_t>(frames));
    js_audio_play(m_samples.data(), frames);
}
