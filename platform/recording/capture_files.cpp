/*
 * Turns an output name into one of two writers: a folder that takes each frame as its own PNG
 * beside one WAV, or a single video file that takes frames and sound together. OpenCaptureFiles
 * chooses by the name and hands back a writer that is already open; frames and sound then go in
 * through WriteFrame and WriteSound, and Finish or Discard ends the capture. Only the folder
 * writer lets several threads into WriteFrame at once, and the list of written paths is the state
 * they share.
 */
#include "capture_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "capture/capture_sound.h"
#include "files/file_name.h"
#include "files/whole_file.h"
#include "media_writer.h"
#include "png_frame.h"

namespace fs = std::filesystem;

namespace {

// PNG compression is most of a folder capture's work, and each thread beyond
// the first few finds the program's own thread still composing the frame.
constexpr unsigned MAX_FRAME_WRITERS = 4;

// frame-000000.png, frame-000001.png and so on, and audio.wav.
class FolderFiles : public CaptureFiles {
public:
    bool Open(const std::string& folder, int width, int height, std::string* error)
    {
        m_folder = folder;
        m_width = width;
        m_height = height;
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            if (!fs::create_directory(folder, ec)) {
                *error = ec ? ec.message() : "it is not a folder";
                return false;
            }
            // Remembered so that Discard removes only a folder made here, never one that was there
            // before.
            m_madeFolder = true;
        }
        MediaSettings settings{"wav", nullptr, "pcm_s16le"};
        settings.sampleRate = CAPTURE_SOUND_RATE;
        settings.lossless = true;
        // Listed before it is opened, so that Discard also finds a file left by a failed open.
        m_written.push_back(Path("audio.wav"));
        m_sound = OpenMediaWriter(m_written.back(), settings, error);
        return m_sound != nullptr;
    }

    // Every frame is a file of its own, compressed while others are.
    int FrameWriters() const override
    {
        // hardware_concurrency gives 0 when it cannot tell, which becomes 1; 16 becomes 4.
        return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, MAX_FRAME_WRITERS));
    }

    bool WriteFrame(std::int64_t index, const std::uint8_t* rgb, std::string* error) override
    {
        char name[32];
        // Index 42 gives frame-000042.png. Six digits is a minimum, not a limit, and even the
        // longest 64-bit number fits in 32 bytes.
        std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(index));
        const std::string path = Path(name);
        {
            // The lock covers only the list, so that compression runs in parallel. The path goes
            // in before the write, so a half-written PNG is removed too.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_written.push_back(path);
        }
        return WritePngFrame(path, rgb, m_width, m_height, error);
    }

    bool WriteSound(const std::int16_t* samples, std::size_t frames, std::string* error) override
    {
        return m_sound->WriteAudio(samples, frames, error);
    }

    bool Finish(std::string* error) override { return m_sound->Finish(error); }

    void Discard() override
    {
        // The writer goes first, so that audio.wav is closed before it is removed. The folder
        // comes last, since fs::remove takes only an empty one; errors are ignored and the rest is
        // still tried.
        m_sound.reset();
        std::error_code ec;
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& path : m_written)
            fs::remove(path, ec);
        if (m_madeFolder)
            fs::remove(m_folder, ec);
    }

private:
    std::string Path(const char* name) const { return (fs::path(m_folder) / name).string(); }

    std::string m_folder;
    int m_width = 0;
    int m_height = 0;
    bool m_madeFolder = false;
    std::mutex m_mutex;
    std::vector<std::string> m_written;  // under m_mutex
    std::unique_ptr<MediaWriter> m_sound;
};

// One file, written whole or not at all.
class VideoFile : public CaptureFiles {
public:
    bool Open(const std::string& out, const MediaSettings& settings, std::string* error)
    {
        m_file = std::make_unique<WholeFile>(out);
        m_writer = OpenMediaWriter(m_file->TemporaryPath(), settings, error);
        return m_writer != nullptr;
    }

    // The index is unused: a frame's place in the video is its order of arrival, which is why
    // FrameWriters stays at 1 here.
    bool WriteFrame(std::int64_t, const std::uint8_t* rgb, std::string* error) override
    {
        return m_writer->WriteVideo(rgb, error);
    }

    bool WriteSound(const std::int16_t* samples, std::size_t frames, std::string* error) override
    {
        return m_writer->WriteAudio(samples, frames, error);
    }

    bool Finish(std::string* error) override
    {
        if (!m_writer->Finish(error))
            return false;
        // Nothing may still hold the temporary file when Commit gives it its final name.
        m_writer.reset();
        return m_file->Commit(error);
    }

    void Discard() override
    {
        m_writer.reset();
        m_file->Discard();
    }

private:
    std::unique_ptr<WholeFile> m_file;
    // Declared after m_file and so destroyed before it.
    std::unique_ptr<MediaWriter> m_writer;
};

}  // namespace

std::unique_ptr<CaptureFiles> OpenCaptureFiles(const std::string& out, int fps, int width, int height,
                                               std::string* error)
{
    std::error_code ec;
    // An existing folder wins over the extension: a folder named take.mkv gets PNG frames.
    if ((!out.empty() && out.back() == '/') || fs::is_directory(out, ec)) {
        auto folder = std::make_unique<FolderFiles>();
        if (!folder->Open(out, width, height, error)) {
            // Open may have made the folder before the sound file failed.
            folder->Discard();
            return nullptr;
        }
        return folder;
    }

    MediaSettings settings{};
    if (HasExtension(out, ".mkv"))
        settings = {"matroska", "libx264rgb", "flac"};
    else if (HasExtension(out, ".mp4"))
        settings = {"mp4", "libx264", "aac"};
    else if (HasExtension(out, ".webm"))
        settings = {"webm", "libvpx-vp9", "libopus"};
    else {
        *error = "it is neither a folder nor a .mkv, .mp4 or .webm file";
        return nullptr;
    }
    // Set after the branches, because each assignment above replaces the whole struct and puts
    // these fields back to their defaults.
    settings.width = width;
    settings.height = height;
    settings.fps = fps;
    settings.sampleRate = CAPTURE_SOUND_RATE;
    settings.lossless = HasExtension(out, ".mkv");
    auto file = std::make_unique<VideoFile>();
    if (!file->Open(out, settings, error))
        return nullptr;
    return file;
}
