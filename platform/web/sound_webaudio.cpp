#include "sound_webaudio.h"

#include <algorithm>

#include <emscripten.h>

namespace {

// Never more than a quarter of a second is mixed for one request, however
// long the page was away: the page drops no more than that of the song while
// it cannot play (program_side.js hands it the number).
constexpr int QUARTERS_A_SECOND = 4;
// Nor more than this mixed in one of the program's frames, about two frames'
// worth at 44.1 kHz: a request of a tenth of a second is mixed over three
// frames rather than making one of them late.
constexpr int MOST_FRAMES_A_FRAME = 1536;

// clang-format off
EM_JS(int, js_audio_open, (int rate, int most), { return readmeIntroProgram.audio.open(rate, most); });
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
    m_wanted = m_mixed = 0;
    m_most = std::max(1, rate / QUARTERS_A_SECOND);
    *obtained = js_audio_open(rate, m_most);
    m_mix = *obtained > 0 ? mix : nullptr;
    return m_mix != nullptr;
}

void WebAudioSound::Close()
{
    js_audio_close();
    m_mix = nullptr;
    m_wanted = m_mixed = 0;
}

void WebAudioSound::TopUp()
{
    if (!m_mix)
        return;
    if (m_mixed == m_wanted) {
        m_wanted = std::max(0, std::min(js_audio_wanted(), m_most));
        m_mixed = 0;
        if (m_wanted == 0)
            return;
        m_samples.resize(static_cast<std::size_t>(m_wanted) * 2);
    }
    const int frames = std::min(m_wanted - m_mixed, MOST_FRAMES_A_FRAME);
    m_mix(m_samples.data() + static_cast<std::size_t>(m_mixed) * 2, static_cast<std::size_t>(frames));
    m_mixed += frames;
    if (m_mixed == m_wanted)
        js_audio_play(m_samples.data(), m_wanted);
}
