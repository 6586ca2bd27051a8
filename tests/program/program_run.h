// The built intro run as a user runs it from a shell, for the program's tests:
// with arguments, in a release folder, with no display and no sound device
// unless a test gives them, and what it printed and its exit code.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "image_file.h"

struct RunOptions {
    std::map<std::string, std::string> env;  // set in the child; "" unsets
    long long fileSizeLimit = -1;            // RLIMIT_FSIZE in bytes, as on a nearly full disk
    bool terminal = false;                   // stderr (and stdout) on a pseudo-terminal
    std::string stdoutPath;                  // not a terminal: stdout into this file, not /dev/null
    int timeoutMs = 300000;
};

struct RunResult {
    int exitCode = -1;   // -1: timed out (the process was killed), -2: died from a signal
    std::string output;  // stdout and stderr together when on a terminal, else stderr
};

RunResult RunIntro(const std::string& folder, const std::vector<std::string>& args, const RunOptions& options = {});

// A fresh empty temporary folder, removed with its contents when this goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Frame k of a capture into a folder.
RgbImage CapturedFrame(const std::string& folder, int k);

// How many frame-NNNNNN.png files a folder holds.
int CapturedFrameCount(const std::string& folder);

struct Wav {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

// A PCM WAV file; rate 0 when it cannot be read as one.
Wav ReadWav(const std::string& path);

std::vector<std::uint8_t> FileBytes(const std::string& path);

// A shell command's standard output (for ffmpeg and ffprobe).
std::string CommandOutput(const std::string& command);
