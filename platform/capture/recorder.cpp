/*
 * Turns the pictures the program composes into a capture: TakeFrame widens each RGB565 frame to
 * 8-bit RGB, enlarges it, mixes the sound that belongs to it and hands both to the writer thread.
 * Start must have succeeded before NextInput, TakeFrame or Finish runs, since it creates the files
 * and the writer they use. m_failure keeps the first reason for failing; once it is set, TakeFrame
 * ignores frames, NextInput stops the schedule and Finish discards the output.
 */
#include "recorder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include <rgb565.h>

namespace {

// Set by Ctrl+C or a termination request: the capture stops and leaves
// nothing behind, as for any other failure.
volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int)
{
    // NextInput polls this flag; the handler does nothing more, since little else is allowed
    // inside a signal handler.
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
    // Works in whole numbers by doubling: 5 / 2 gives (10 + 2) / 4 = 3. Twice a plus b must fit in
    // 64 bits.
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

using Widened = std::array<std::uint8_t, 4>;  // R, G, B and a spare byte

// Every RGB565 value widened by bit replication, as GetPixel16 reads it.
std::vector<Widened> WideningTable()
{
    std::vector<Widened> table(1 << 16);
    for (std::size_t pixel = 0; pixel < table.size(); ++pixel) {
        const auto p = static_cast<std::uint16_t>(pixel);
        table[pixel] = {static_cast<std::uint8_t>(Rgb565Red(p)), static_cast<std::uint8_t>(Rgb565Green(p)),
                        static_cast<std::uint8_t>(Rgb565Blue(p)), 0};
    }
    return table;
}

// A row of RGB565 as 8-bit RGB. Each pixel is stored as four bytes, the
// fourth overwritten by the next pixel, which is faster than three.
void WidenRow(const std::vector<Widened>& table, const std::uint16_t* row, int width, std::uint8_t* out)
{
    // The last pixel is left out, because its spare fourth byte would land past the end of out.
    for (int x = 0; x + 1 < width; ++x, out += 3)
        std::memcpy(out, table[row[x]].data(), 4);
    std::memcpy(out, table[row[width - 1]].data(), 3);
}

// Each 8-bit RGB pixel of a row scale times over.
void RepeatPixels(const std::uint8_t* row, int width, int scale, std::uint8_t* out)
{
    for (int x = 0; x < width; ++x, row += 3)
        for (int i = 0; i < scale; ++i, out += 3)
            std::memcpy(out, row, 3);
}

}  // namespace

// The frame count is rounded up: 1.5 s at 1 fps gives two frames, at 0 s and 1 s, while a length
// that ends exactly on a frame time adds none for it.
Recorder::Recorder(const CaptureRequest& request)
    : m_request(request),
      // Every frame whose time k / fps is before the end.
      m_schedule(request.fps, request.keys, (request.seconds * request.fps + NS_PER_SECOND - 1) / NS_PER_SECOND),
      m_totalSound(RoundedDivide(request.seconds * CAPTURE_SOUND_RATE, NS_PER_SECOND)), m_host(*this, LiveFrequency()),
      m_display(*this), m_widened(WideningTable()), m_row(static_cast<std::size_t>(CAPTURE_W) * 3),
      m_progress(isatty(STDERR_FILENO) == 1)
{
}

Recorder::~Recorder() = default;

bool Recorder::Start(std::string* error)
{
    m_files =
        OpenCaptureFiles(m_request.out, m_request.fps, CAPTURE_W * m_request.scale, CAPTURE_H * m_request.scale, error);
    if (!m_files)
        return false;
    // The writer keeps a reference to the files, so m_files has to outlive it.
    m_writer = std::make_unique<WriterThread>(*m_files);
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    m_startedAt = SteadyMs();
    return true;
}

Backend Recorder::CaptureBackend()
{
    Backend backend;
    backend.host = &m_host;
    backend.display = &m_display;
    backend.sound = &m_soundDevice;
    return backend;
}

bool Recorder::Finish(std::string* error)
{
    if (m_progress && m_schedule.Frame() > 0)
        std::fputc('\n', stderr);
    std::string failure;
    // This joins the writer's thread, so the files can be finished or discarded below without a
    // race. An earlier reason is kept.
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
    if (g_interrupted && m_failure.empty())
        m_failure = "the capture was interrupted";
    // Failed overwrites its argument, with an empty text when all is well, so it may be asked only
    // while m_failure is empty.
    if (m_failure.empty())
        m_writer->Failed(&m_failure);
    if (!m_failure.empty())
        m_schedule.Stop();
    return m_schedule.NextInput(message, wParam, lParam);
}

LONGLONG Recorder::ElapsedMs()
{
    return m_schedule.ElapsedMs();
}

std::int64_t Recorder::SoundFrameAt(std::int64_t frame) const
{
    // At 24 fps a frame lasts 1837.5 samples: frame 1 starts at 1838 and frame 2 at 3675, so frame
    // 0 gets 1838 samples and frame 1 gets 1837. The cap keeps the last frame from running past
    // the end of the sound.
    return std::min(RoundedDivide(frame * CAPTURE_SOUND_RATE, m_request.fps), m_totalSound);
}

void Recorder::TakeFrame(const BYTE* pixels, LONG pitch, int width, int height)
{
    const std::int64_t frame = m_schedule.Frame();
    if (!m_failure.empty() || frame >= m_schedule.TotalFrames() || width != CAPTURE_W || height != CAPTURE_H)
        return;
    const int scale = m_request.scale;
    const std::size_t rowBytes = static_cast<std::size_t>(CAPTURE_W) * scale * 3;
    // A buffer the writer has finished with, if there is one; once it has the right size, resize
    // allocates nothing.
    std::vector<std::uint8_t> rgb = m_writer->SpareFrame();
    rgb.resize(rowBytes * CAPTURE_H * scale);
    std::uint8_t* out = rgb.data();
    for (int y = 0; y < CAPTURE_H; ++y) {
        const auto* row = reinterpret_cast<const std::uint16_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
        if (scale == 1) {
            WidenRow(m_widened, row, CAPTURE_W, out);
        } else {
            WidenRow(m_widened, row, CAPTURE_W, m_row.data());
            RepeatPixels(m_row.data(), CAPTURE_W, scale, out);
        }
        for (int i = 1; i < scale; ++i)
            std::memcpy(out + i * rowBytes, out, rowBytes);
        out += scale * rowBytes;
    }
    // Both ends come from the frame's number, so rounding does not add up over a long capture and
    // no sample is lost or repeated between frames.
    const std::int64_t from = SoundFrameAt(frame);
    const std::size_t frames = static_cast<std::size_t>(SoundFrameAt(frame + 1) - from);
    std::vector<std::int16_t> sound(frames * 2);
    MixCapturedSound(sound.data(), frames);
    m_writer->Write(std::move(rgb), std::move(sound));
    m_schedule.FrameTaken();
    ShowProgress(m_schedule.Frame() == m_schedule.TotalFrames());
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
    const long long frame = m_schedule.Frame();
    const long long total = m_schedule.TotalFrames();
    const double rate = frame / seconds;
    // With 600 of 1200 frames done in 10 s, the rate is 60 and 10 s remain.
    const long long eta = static_cast<long long>((total - frame) / std::max(rate, 1e-9) + 0.5);
    std::fprintf(stderr, "\rcapture: %lld/%lld frames  %3lld%%  %.1f fps  ETA %lld:%02lld   ", frame, total,
                 100 * frame / total, rate, eta / 60, eta % 60);
    std::fflush(stderr);
}
