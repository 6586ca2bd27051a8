#include "recorder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>

#include <unistd.h>

#include "music/sound_device.h"

namespace {

// Bits of a key message's lParam: the repeat count, and "the key was already down".
constexpr LPARAM REPEAT_COUNT_ONE = 1;
constexpr LPARAM WAS_DOWN = LPARAM{1} << 30;
constexpr LPARAM RELEASING = LPARAM{1} << 31;

// Set by Ctrl+C or a termination request: the capture stops and leaves
// nothing behind, as for any other failure.
volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int)
{
    g_interrupted = 1;
}

std::int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// a / b rounded to the nearest whole number, halves up; a, b > 0.
std::int64_t RoundedDivide(std::int64_t a, std::int64_t b)
{
    return (2 * a + b) / (2 * b);
}

// The counter frequency the program read while it started, before the
// capture took over.
LONGLONG LiveFrequency()
{
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

}  // namespace

Recorder::Recorder(const CaptureRequest& request)
    : m_request(request),
      // Every frame whose time k / fps is before the end.
      m_totalFrames((request.seconds * request.fps + NS_PER_SECOND - 1) / NS_PER_SECOND),
      m_totalSound(RoundedDivide(request.seconds * CAPTURE_SOUND_RATE, NS_PER_SECOND)), m_host(*this, LiveFrequency()),
      m_display(*this), m_progress(isatty(STDERR_FILENO) == 1)
{
}

Recorder::~Recorder() = default;

bool Recorder::Start(std::string* error)
{
    m_files = OpenCaptureFiles(m_request.out, m_request.fps, error);
    if (!m_files)
        return false;
    m_writer = std::make_unique<WriterThread>(*m_files);
    UseHost(m_host);
    UseDisplayHost(m_display);
    UseSoundDevice(m_soundDevice);
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    m_startedAt = SteadyMs();
    return true;
}

bool Recorder::Finish(std::string* error)
{
    if (m_progress && m_frame > 0)
        std::fputc('\n', stderr);
    std::string failure;
    if (!m_writer->Finish(&failure) && m_failure.empty())
        m_failure = failure;
    if (m_failure.empty() && !m_files->Finish(&m_failure) && m_failure.empty())
        m_failure = "it could not be completed";
    if (m_failure.empty())
        return true;
    m_files->Discard();
    *error = m_failure;
    return false;
}

bool Recorder::NextInput(UINT* message, WPARAM* wParam, LPARAM* lParam)
{
    if (m_keyUp != 0) {
        *message = WM_KEYUP;
        *wParam = m_keyUp;
        *lParam = REPEAT_COUNT_ONE | WAS_DOWN | RELEASING;
        m_keyUp = 0;
        return true;
    }
    if (g_interrupted && m_failure.empty())
        m_failure = "the capture was interrupted";
    if (m_failure.empty())
        m_writer->Failed(&m_failure);
    if (m_frame >= m_totalFrames || !m_failure.empty()) {
        if (m_closeSent)
            return false;
        m_closeSent = true;
        *message = WM_CLOSE;
        *wParam = 0;
        *lParam = 0;
        return true;
    }
    if (m_nextKey < m_request.keys.size()) {
        const CaptureKey& key = m_request.keys[m_nextKey];
        // T <= k / fps, in whole numbers.
        if (key.time * m_request.fps <= static_cast<std::int64_t>(m_frame) * NS_PER_SECOND) {
            ++m_nextKey;
            *message = WM_KEYDOWN;
            *wParam = key.virtualKey;
            *lParam = REPEAT_COUNT_ONE;
            m_keyUp = key.virtualKey;
            return true;
        }
    }
    return false;
}

LONGLONG Recorder::ElapsedMs()
{
    return static_cast<LONGLONG>(m_frame) * 1000 / m_request.fps;
}

std::int64_t Recorder::SoundFrameAt(std::int64_t frame) const
{
    return std::min(RoundedDivide(frame * CAPTURE_SOUND_RATE, m_request.fps), m_totalSound);
}

void Recorder::TakeFrame(const IDirectDrawSurface7& backBuffer)
{
    if (!m_failure.empty() || m_frame >= m_totalFrames)
        return;
    // RGB565 widened by bit replication, as GetPixel16 reads it.
    std::vector<std::uint8_t> rgb = m_writer->SpareFrame();
    rgb.resize(static_cast<std::size_t>(CAPTURE_W) * CAPTURE_H * 3);
    std::uint8_t* out = rgb.data();
    for (int y = 0; y < CAPTURE_H; ++y) {
        const std::uint16_t* row = backBuffer.pixels.data() + static_cast<std::size_t>(y) * (backBuffer.pitch / 2);
        for (int x = 0; x < CAPTURE_W; ++x) {
            const unsigned r = row[x] >> 11;
            const unsigned g = (row[x] >> 5) & 0x3F;
            const unsigned b = row[x] & 0x1F;
            *out++ = static_cast<std::uint8_t>((r << 3) | (r >> 2));
            *out++ = static_cast<std::uint8_t>((g << 2) | (g >> 4));
            *out++ = static_cast<std::uint8_t>((b << 3) | (b >> 2));
        }
    }
    const std::int64_t from = SoundFrameAt(m_frame);
    const std::size_t frames = static_cast<std::size_t>(SoundFrameAt(m_frame + 1) - from);
    std::vector<std::int16_t> sound(frames * 2);
    MixCapturedSound(sound.data(), frames);
    m_writer->Write(std::move(rgb), std::move(sound));
    ++m_frame;
    ShowProgress(m_frame == m_totalFrames);
}

void Recorder::ShowProgress(bool last)
{
    if (!m_progress)
        return;
    const std::int64_t now = SteadyMs();
    if (!last && now - m_shownAt < 100)
        return;
    m_shownAt = now;
    const double seconds = std::max<std::int64_t>(now - m_startedAt, 1) / 1000.0;
    const double rate = m_frame / seconds;
    const long long eta = static_cast<long long>((m_totalFrames - m_frame) / std::max(rate, 1e-9) + 0.5);
    std::fprintf(stderr, "\rcapture: %d/%lld frames  %3lld%%  %.1f fps  ETA %lld:%02lld   ", m_frame,
                 static_cast<long long>(m_totalFrames), static_cast<long long>(100 * m_frame / m_totalFrames), rate,
                 eta / 60, eta % 60);
    std::fflush(stderr);
}
