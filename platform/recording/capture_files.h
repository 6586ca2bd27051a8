// Where a capture goes: PNG frames and a WAV file in a folder, or one video
// file with sound. Private to recording/.
//
// Nothing half-written stays behind: a video file is written under a
// temporary name and takes its own only when complete, and Discard removes
// whatever was written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/program_screen.h"

// The program's screen, which a capture records at a whole multiple.
constexpr int CAPTURE_W = PROGRAM_SCREEN_W;
constexpr int CAPTURE_H = PROGRAM_SCREEN_H;

class CaptureFiles {
public:
    virtual ~CaptureFiles() = default;

    // How many threads may be in WriteFrame at once, each with its own frame;
    // 1 when the frames must come one after the other, in order.
    virtual int FrameWriters() const { return 1; }

    // Frame number index (0, 1, ...): 8-bit RGB of the size opened, row by
    // row.
    virtual bool WriteFrame(std::int64_t index, const std::uint8_t* rgb, std::string* error) = 0;

    // The next frames stereo frames of sound at CAPTURE_SOUND_RATE; one call at
    // a time, in order.
    virtual bool WriteSound(const std::int16_t* samples, std::size_t frames, std::string* error) = 0;

    // Completes the output; nothing may follow but Discard.
    virtual bool Finish(std::string* error) = 0;

    // Removes everything this capture wrote.
    virtual void Discard() = 0;
};

// OUT as the command line names it: an existing folder or a name ending in
// "/" (made, one level, when missing) for frames; a name ending in .mkv
// (lossless H.264 in RGB, and FLAC), .mp4 (H.264 and AAC) or .webm (VP9 and
// Opus) for a video. Frames are width x height. NULL, with the reason, when
// OUT cannot be written.
std::unique_ptr<CaptureFiles> OpenCaptureFiles(const std::string& out, int fps, int width, int height,
                                               std::string* error);
