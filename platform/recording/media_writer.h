// A media file written through libavformat and libavcodec: a video stream of
// 8-bit RGB frames and a sound stream of 16-bit stereo samples, each encoded
// as the container asks. Private to recording/.
//
// Threads: one; the encoders may run threads of their own inside a call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct MediaSettings {
    const char* container;   // libavformat's name: "matroska", "mp4", "webm", "wav"
    const char* videoCodec;  // libavcodec's encoder name, or NULL for no video
    const char* audioCodec;  // NULL for no sound
    int width = 0;
    int height = 0;
    int fps = 0;
    int sampleRate = 0;     // of the samples given; the encoder may resample
    bool lossless = false;  // keep every bit (H.264 in RGB, FLAC, PCM), and bit-exact
};

class MediaWriter {
public:
    virtual ~MediaWriter() = default;

    // One frame, width x height 8-bit RGB, row by row; frames come at 1/fps.
    virtual bool WriteVideo(const std::uint8_t* rgb, std::string* error) = 0;

    // frames stereo frames (2 * frames samples, left first).
    virtual bool WriteAudio(const std::int16_t* samples, std::size_t frames, std::string* error) = 0;

    // Drains the encoders and completes the file. Nothing may follow.
    virtual bool Finish(std::string* error) = 0;
};

// Opens path for writing, or gives NULL and says why. The writer lives in the
// plug-in readme-intro-libav.so, loaded on first use from the program's own
// folder or from ../lib/readme-intro beside it (media_plugin.cpp).
std::unique_ptr<MediaWriter> OpenMediaWriter(const std::string& path, const MediaSettings& settings,
                                             std::string* error);

// The plug-in's one entry point, which OpenMediaWriter looks up.
extern "C" MediaWriter* OpenLibavMediaWriter(const char* path, const MediaSettings* settings, std::string* error);
