// A capture of the presentation: the program runs as it always does, on the
// capture back end (capture/capture_backend.h), and its frames and sound are
// written.
//
// The frames follow the schedule of capture/capture_schedule.h, and frame k
// comes with the sound samples from round(k * 44100 / fps) up to
// round((k + 1) * 44100 / fps). A failure to write, or Ctrl+C, ends the run
// as the last frame does. Nothing depends on the real clock, so two captures
// with the same request are the same.
//
// Threads: the program's one thread, with the program in WinMain between
// Start and Finish; the files are written on a thread of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "capture/capture_backend.h"
#include "capture_files.h"
#include "capture/capture_request.h"
#include "frame_widening.h"
#include "writer_thread.h"

class Recorder : private CaptureFrames {
public:
    explicit Recorder(const CaptureRequest& request);
    ~Recorder() override;

    // Opens the output. false, with the reason, when OUT cannot be written;
    // nothing is left behind then.
    bool Start(std::string* error);

    // The back end that records: the process entry hands it over after
    // Start, before WinMain.
    Backend Parts() { return m_backend.Parts(); }

    // After WinMain has returned: completes the output, or removes it and
    // says why it failed.
    bool Finish(std::string* error);

private:
    void TakeFrame(std::int64_t frame, const BYTE* pixels, LONG pitch, int width, int height) override;
    std::int64_t SoundFrameAt(std::int64_t frame) const;
    void ShowProgress(bool last);

    CaptureRequest m_request;
    CaptureBackend m_backend;
    std::int64_t m_totalSound;  // stereo frames
    std::string m_failure;

    std::unique_ptr<CaptureFiles> m_files;
    std::unique_ptr<WriterThread> m_writer;

    FrameWidening m_widening;

    bool m_progress;
    std::int64_t m_startedAt = 0;  // steady clock, for the progress line only
    std::int64_t m_shownAt = 0;
};
