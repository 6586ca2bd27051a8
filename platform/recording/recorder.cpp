/*
 * Turns each frame the capture back end hands over into a widened RGB picture with its share of
 * sound, and queues both on the writer threads. Start must succeed before the program runs, since
 * TakeFrame and Finish use the files and threads it creates. The first failure is kept in
 * m_failure: it stops the back end, and Finish then discards the output.
 */
#include "recorder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace {

// Set by Ctrl+C or a termination request: the capture stops and leaves
// nothing behind, as for any other failure.
volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int)
{
    // Only a flag is set here, as a signal handler may not lock or allocate; TakeFrame polls it
    // once a frame.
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
    // 7 / 2 gives (14 + 2) / 4 = 4.
    return (2 * a + b) / (2 * b);
}

}  // namespace

Recorder::Recorder(const CaptureRequest& request)
    : m_request(request),
      // Every frame whose time k / fps is before the end.
      m_backend(request.fps, request.keys, (request.seconds * request.fps + NS_PER_SECOND - 1) / NS_PER_SECOND, *this),
      m_totalSound(RoundedDivide(request.seconds * CAPTURE_SOUND_RATE, NS_PER_SECOND)),
      m_progress(isatty(STDERR_FILENO) == 1)
{
}

// Members are destroyed in reverse order, so m_writer joins its threads before the m_files they
// write to is gone.
Recorder::~Recorder() = default;

bool Recorder::Start(std::string* error)
{
    m_files =
        OpenCaptureFiles(m_request.out, m_request.fps, CAPTURE_W * m_request.scale, CAPTURE_H * m_request.scale, error);
    if (!m_files)
        return false;
    m_writer = std::make_unique<WriterThread>(*m_files);
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    m_startedAt = SteadyMs();
    return true;
}

bool Recorder::Finish(std::string* error)
{
    if (m_progress && m_backend.Frame() > 0)
        std::fputc('\n', stderr);
    std::string failure;
    // Called even after a failure: the threads must have stopped before the files are completed or
    // discarded.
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

std::int64_t Recorder::SoundFrameAt(std::int64_t frame) const
{
    // At 24 fps a frame lasts 1837.5 samples: frame 0 runs from 0 to 1838, frame 1 on to 3675. The
    // cap cuts the last frame's sound at the requested length.
    return std::min(RoundedDivide(frame * CAPTURE_SOUND_RATE, m_request.fps), m_totalSound);
}

// A failure to write, or an interruption, ends the run at this frame: the
// program's next input is the close request.
void Recorder::TakeFrame(std::int64_t frame, const BYTE* pixels, LONG pitch, int width, int height)
{
    if (m_failure.empty() && width == CAPTURE_W && height == CAPTURE_H) {
        std::vector<std::uint8_t> rgb = m_writer->SpareFrame();
        rgb.resize(FrameWidening::RgbBytes(CAPTURE_W, CAPTURE_H, m_request.scale));
        m_widening.Widen(pixels, pitch, CAPTURE_W, CAPTURE_H, m_request.scale, rgb.data());
        const std::int64_t from = SoundFrameAt(frame);
        const std::size_t frames = static_cast<std::size_t>(SoundFrameAt(frame + 1) - from);
        std::vector<std::int16_t> sound(frames * 2);
        m_backend.MixSound(sound.data(), frames);
        m_writer->Write(std::move(rgb), std::move(sound));
        ShowProgress(frame + 1 == m_backend.TotalFrames());
    }
    if (g_interrupted && m_failure.empty())
        m_failure = "the capture was interrupted";
    // Failed overwrites its argument even when nothing failed, so an unguarded call would wipe the
    // interruption's message.
    if (m_failure.empty())
        m_writer->Failed(&m_failure);
    if (!m_failure.empty())
        m_backend.Stop();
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
    const long long frame = m_backend.Frame();
    const long long total = m_backend.TotalFrames();
    const double rate = frame / seconds;
    // 300 of 900 frames after 10 s is 30 fps, so 20 s remain.
    const long long eta = static_cast<long long>((total - frame) / std::max(rate, 1e-9) + 0.5);
    std::fprintf(stderr, "\rcapture: %lld/%lld frames  %3lld%%  %.1f fps  ETA %lld:%02lld   ", frame, total,
                 100 * frame / total, rate, eta / 60, eta % 60);
    std::fflush(stderr);
}
