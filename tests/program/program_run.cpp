/*
 * Runs the built program as a child process and reads back what it leaves behind, for tests to
 * judge. RunIntro forks, the child prepares its own folder, environment and limits and then
 * becomes the program, while the parent gathers its output until end of file or the deadline. The
 * remaining helpers read results from disk or from a shell command; they report failure through
 * empty or default values, so a test has to check for those.
 */
#include "program_run.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs in the forked child and does not return: either execv replaces the process or _exit ends
// it. The codes 126 (folder not entered) and 127 (program not started) reach the test as its
// exitCode. _exit skips the exit handlers and stdio buffers copied from the test process.
void SetUpChild(const std::string& folder, const std::vector<std::string>& args, const RunOptions& options)
{
    if (chdir(folder.c_str()) != 0)
        _exit(126);
    // Headless is the default; options.env is applied afterwards, so a test can put a display
    // back.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"})
        unsetenv(name);
    for (const auto& [name, value] : options.env) {
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
    if (options.fileSizeLimit >= 0) {
        // A write past the limit then fails with EFBIG, as on a full disk,
        // instead of killing the process.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(INTRO_BINARY));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(INTRO_BINARY, argv.data());
    _exit(127);
}

}  // namespace

// In a terminal, output holds both stdout and stderr; otherwise it holds stderr alone, and stdout
// goes to stdoutPath or is discarded. exitCode is the program's own status, -1 past the deadline,
// or -2 when a signal ended it.
RunResult RunIntro(const std::string& folder, const std::vector<std::string>& args, const RunOptions& options)
{
    RunResult result;
    int readFrom = -1;
    pid_t pid = -1;
    if (options.terminal) {
        pid = forkpty(&readFrom, nullptr, nullptr, nullptr);
        if (pid == 0)
            SetUpChild(folder, args, options);
    } else {
        int fds[2];
        if (pipe(fds) != 0)
            return result;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            dup2(fds[1], STDERR_FILENO);
            // Opened before SetUpChild changes folder, so a relative stdoutPath counts from the
            // test's folder, not the child's.
            const int out = options.stdoutPath.empty()
                                ? open("/dev/null", O_WRONLY)
                                : open(options.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            SetUpChild(folder, args, options);
        }
        // While the parent held this write end, read would never report end of file.
        close(fds[1]);
        readFrom = fds[0];
    }
    if (pid < 0)
        return result;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeoutMs);
    pollfd p{readFrom, POLLIN, 0};
    char buffer[4096];
    for (;;) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            break;
        }
        // Waiting at most 100 ms at a time lets a silent process still be stopped soon after its
        // deadline.
        if (poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t n = read(readFrom, buffer, sizeof buffer);
        if (n <= 0)
            break;  // end of output: the process has closed it, as it ends
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(readFrom);
    int status = 0;
    waitpid(pid, &status, 0);
    // The clock decides first, since a process killed above would otherwise count as -2.
    if (std::chrono::steady_clock::now() >= deadline)
        result.exitCode = -1;
    else
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    return result;
}

ScratchFolder::ScratchFolder()
{
    char pattern[] = "/tmp/intro-capture-XXXXXX";
    if (mkdtemp(pattern))
        m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!m_path.empty())
        fs::remove_all(m_path, ec);
}

RgbImage CapturedFrame(const std::string& folder, int k)
{
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", k);
    return ReadPng(folder + name);
}

// A folder that cannot be opened counts as 0, because the error code overload then yields an end
// iterator.
int CapturedFrameCount(const std::string& folder)
{
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        count += name.rfind("frame-", 0) == 0 && entry.path().extension() == ".png";
    }
    return count;
}

std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

namespace {

// Little-endian, read from the highest byte down: 1c 00 00 00 gives 28. The caller makes sure that
// at + bytes stays inside b.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + i];
    return v;
}

}  // namespace

Wav ReadWav(const std::string& path)
{
    Wav wav;
    const std::vector<std::uint8_t> b = FileBytes(path);
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return wav;
    // Filled separately, so that a file rejected halfway returns the untouched wav.
    Wav read;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Le(b, at + 4, 4);
        if (at + 8 + size > b.size())
            return wav;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (Le(b, at + 8, 2) != 1)
                return wav;  // not PCM
            read.channels = static_cast<int>(Le(b, at + 10, 2));
            read.rate = static_cast<int>(Le(b, at + 12, 4));
            read.bits = static_cast<int>(Le(b, at + 22, 2));
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            read.samples.resize(size / 2);
            std::memcpy(read.samples.data(), b.data() + at + 8, read.samples.size() * 2);
        }
        // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return read.bits == 16 ? read : wav;
}

// Captures stdout only and drops the exit status. The command goes through the shell, so paths in
// it need quoting by the caller.
std::string CommandOutput(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}
