/*
 * Starts an X server, a window manager and the intro as child processes, then drives and observes
 * them through command-line tools run on the server's display. The display string that XServer
 * produces is passed to the rest, so the server has to be up first and outlive its clients.
 * WaitUntil is the polling loop under the waits for files, exits, windows and frames. Window ids
 * found by title feed the focus and key functions, while screenshots become RgbImage values that
 * the pixel helpers count, cut and compare.
 */
#include "x_session.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

void SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Asks a helper process to end, then ends it after 5 s.
static void Stop(int pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status;
    // waitpid returns 0 while the child is still running, so a finished child is reaped here and
    // ends the loop early. The 50 sleeps of 100 ms make up the 5 s.
    for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        SleepMs(100);
    kill(pid, SIGKILL);
    waitpid(pid, &status, WNOHANG);
}

XServer::XServer(int width, int height)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The child keeps the pipe's write end open across exec, and Xvfb is told its number as text
    // on the command line.
    const std::string fd = std::to_string(fds[1]);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        // _exit skips the exit handlers and buffered output copied from the test process by fork.
        _exit(127);
    }
    // The parent must drop its own write end. Only then does read report end of file when Xvfb
    // dies or was never found, instead of leaving the loop to run out its 20 s.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    // Stored before the wait, so the destructor also stops a server that never reported a display.
    m_pid = pid;
    // Xvfb writes the display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // The 200 ms poll keeps read from blocking past the deadline. Bytes are taken one at a
        // time up to the newline: "99" and a newline give the display ":99".
        if (poll(&p, 1, 200) > 0) {
            char c;
            ssize_t n = read(fds[0], &c, 1);
            if (n <= 0 || c == '\n')
                break;
            number += c;
        }
    }
    close(fds[0]);
    if (!number.empty())
        m_display = ":" + number;
}

XServer::~XServer()
{
    Stop(m_pid);
}

// openbox names itself on the root window first thing, but events that reach
// it while it starts wait in a queue of its own that its main loop looks at
// only when the server sends something more: a window mapped then stays
// unmapped, and SDL waits for it for ever. The --startup command runs just
// before that loop.
WindowManager::WindowManager(const std::string& display)
{
    char folder[] = "/tmp/intro-wm-XXXXXX";
    if (!mkdtemp(folder))
        return;
    // The file's appearance is the ready signal. The folder is fresh from mkdtemp, so no file from
    // an earlier run can be mistaken for it.
    const std::string started = std::string(folder) + "/started";
    const std::string command = "touch " + started;
    pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        execlp("openbox", "openbox", "--sm-disable", "--startup", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::error_code ec;
    if (pid > 0) {
        m_pid = pid;
        // If openbox cannot be run, the file never appears and m_ready stays false after 20 s. The
        // error_code form of exists reports trouble without throwing.
        m_ready = WaitUntil([&] { return fs::exists(started, ec); }, 20000, 50);
    }
    fs::remove_all(folder, ec);
}

WindowManager::~WindowManager()
{
    Stop(m_pid);
}

void WindowManager::Kill()
{
    if (m_pid <= 0)
        return;
    // SIGKILL cannot be caught, so openbox gets no chance to tidy up the root window. The blocking
    // waitpid then reaps it, and m_pid of -1 turns a second Kill or the destructor's Stop into a
    // no-op.
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
    m_ready = false;
}

IntroProcess::IntroProcess(const std::string& folder, const std::map<std::string, std::string>& env,
                           const std::string& display, const std::vector<std::string>& args,
                           const std::vector<std::string>& launcher)
{
    pid_t pid = fork();
    if (pid == 0) {
        // Exit code 126 marks a folder that could not be entered and 127 a program that could not
        // be run. WaitExit hands both on like the intro's own codes.
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        if (display.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL loads the X11 libraries at run time and unloads them at exit, so
        // LeakSanitizer sees their few allocations with no module to blame and
        // no suppression can name them. Leaks of our own are caught by the
        // unit suites, which run the same start-up and shut-down headless.
        const char* asan = getenv("ASAN_OPTIONS");
        // Added at the end because later options override earlier ones, so other settings of the
        // caller survive.
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        // Applied after the defaults above, so a test can replace any of them, DISPLAY included.
        // An empty value removes the variable rather than setting it empty.
        for (const auto& [name, value] : env) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        // The launcher's words come first, so argv[0] is the launcher when there is one and the
        // intro otherwise. The pointers borrow from strings that live until exec, and execvp needs
        // the closing null.
        std::vector<char*> argv;
        for (const std::string& a : launcher)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(const_cast<char*>(INTRO_BINARY));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    m_pid = pid;
}

IntroProcess::~IntroProcess()
{
    // Running reaps a child that has already ended, so the signal goes only to one not yet waited
    // for.
    if (Running()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &m_status, 0);
    }
}

bool IntroProcess::Running()
{
    if (m_pid <= 0 || m_exited)
        return false;
    // A child can be reaped only once. m_exited remembers that it happened, and m_status keeps the
    // result for WaitExit.
    if (waitpid(m_pid, &m_status, WNOHANG) == m_pid)
        m_exited = true;
    return !m_exited;
}

int IntroProcess::WaitExit(int timeoutMs)
{
    if (!WaitUntil([&] { return !Running(); }, timeoutMs, 20))
        return -1;
    // A failed fork also counts as not running, so the wait ends at once and has no status to
    // decode.
    if (m_pid <= 0)
        return -1;
    return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -2;
}

std::string RunCapture(const std::string& command, const std::string& display, int* exitCode)
{
    // Meant for one simple command: in a pipeline the DISPLAY assignment would reach only the
    // first program and the redirection only the last.
    const std::string line = "DISPLAY=" + display + " " + command + " 2>/dev/null";
    FILE* pipe = popen(line.c_str(), "r");
    std::string out;
    if (!pipe) {
        if (exitCode)
            *exitCode = -1;
        return out;
    }
    char buffer[4096];
    size_t n;
    // Reads to end of file before pclose, so a command with much output is not cut short.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    int status = pclose(pipe);
    // The code is -1 when the shell died from a signal, the same value as when it could not be
    // started.
    if (exitCode)
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

std::string WaitForWindow(const std::string& namePattern, const std::string& display, int timeoutMs)
{
    std::string id;
    WaitUntil(
        [&] {
            // When several windows match, the first id printed is taken. No output leaves id empty
            // and the search is repeated.
            std::istringstream lines(RunCapture("xdotool search --onlyvisible --name '" + namePattern + "'", display));
            return std::getline(lines, id) && !id.empty();
        },
        timeoutMs);
    return id;
}

WindowGeometry GetGeometry(const std::string& windowId, const std::string& display)
{
    WindowGeometry g;
    std::string out = RunCapture("xdotool getwindowgeometry --shell " + windowId, display);
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // Output comes as KEY=value lines: "WIDTH=640" has its sign at index 5, and the text from
        // index 6 on is the number. Other keys are ignored, and a failed command leaves all four
        // fields 0.
        auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X")
            g.x = value;
        else if (key == "Y")
            g.y = value;
        else if (key == "WIDTH")
            g.width = value;
        else if (key == "HEIGHT")
            g.height = value;
    }
    return g;
}

// A window just mapped may not take the focus yet, so try a few times.
static bool FocusWindow(const std::string& windowId, const std::string& display)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        int code = 0;
        RunCapture("xdotool windowfocus --sync " + windowId, display, &code);
        if (code == 0)
            return true;
        SleepMs(100);
    }
    std::fprintf(stderr, "could not give window %s the focus\n", windowId.c_str());
    return false;
}

void PressKeys(const std::string& windowId, const std::string& keys, const std::string& display)
{
    // Without the focus no key is sent, as it could land in another window. The names stay
    // unquoted so that the shell splits them into separate arguments.
    if (FocusWindow(windowId, display))
        RunCapture("xdotool key " + keys, display);
}

bool HoldKeyUntil(const std::string& windowId, const std::string& key, const std::function<bool()>& released,
                  int timeoutMs, const std::string& display)
{
    if (!FocusWindow(windowId, display))
        return false;
    RunCapture("xdotool keydown " + key, display);
    const bool done = WaitUntil(released, timeoutMs);
    // Sent on time-out too, or the key would stay down in the server for whatever the test does
    // next.
    RunCapture("xdotool keyup " + key, display);
    return done;
}

int IndicatorGreenPixels(const RgbImage& image, int x, int y)
{
    int green = 0;
    for (int row = y; row < y + 14 && row < image.height; ++row)
        for (int column = x; column < x + 80 && column < image.width; ++column)
            green += image.At(column, row)[1] >= 200 && image.At(column, row)[0] <= 8;
    return green;
}

bool WaitForFrame(const std::string& display, int x, int y, int timeoutMs)
{
    return WaitUntil([&] { return IndicatorGreenPixels(Screenshot(display), x, y) > 20; }, timeoutMs);
}

std::string WaitForStart(IntroProcess& intro, const std::string& display, int x, int y)
{
    std::string id = WaitForWindow(TITLE_PATTERN, display, 15000);
    if (!id.empty()) {
        // A frame at (192, 144), centred on a 1024 x 768 screen, has its indicator looked for at
        // (645, 600).
        EXPECT_TRUE(WaitForFrame(display, x + INDICATOR_X, y + INDICATOR_Y, 15000)) << "no frame drawn";
        // Looked up again because the first id may belong to a window since replaced.
        id = WaitForWindow(TITLE_PATTERN, display, 1000);
    }
    EXPECT_TRUE(intro.Running());
    return id;
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs, int pollMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        // The deadline is checked after the condition, so a change during the last sleep still
        // counts. A slow condition can overrun timeoutMs.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        SleepMs(pollMs);
    }
    return true;
}

RgbImage Screenshot(const std::string& display)
{
    char pattern[] = "/tmp/intro-shot-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0)
        return {};
    close(fd);
    // The "ppm:" prefix sets the format, since the temporary name has no extension to tell it.
    RunCapture(std::string("import -window root -depth 8 ppm:") + pattern, display);
    RgbImage image = ReadPpm(pattern);
    unlink(pattern);
    return image;
}

RgbImage Crop(const RgbImage& image, int x, int y, int width, int height)
{
    RgbImage out;
    // A negative start shrinks the size by the part cut off: x -10 with width 50 becomes x 0 with
    // width 40.
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    width = std::min(width, image.width - x);
    height = std::min(height, image.height - y);
    if (width <= 0 || height <= 0)
        return out;
    out.width = width;
    out.height = height;
    out.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row)
        std::memcpy(out.rgb.data() + static_cast<size_t>(row) * width * 3, image.At(x, y + row),
                    static_cast<size_t>(width) * 3);
    return out;
}

int MaxDifference(const RgbImage& a, const RgbImage& b)
{
    if (a.width != b.width || a.height != b.height || a.Empty())
        return 256;
    int worst = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i)
        worst = std::max(worst, std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i])));
    return worst;
}

int ArtworkDifference(const RgbImage& frame)
{
    // Read once: tests ask again and again while they wait for a frame.
    static const RgbImage artwork = [] {
        RgbImage picture = ReadPng(std::string(DATA_DIR) + "/artwork.png");
        // 5- and 6-bit fields widened by bit replication, as the display shows them.
        for (size_t i = 0; i < picture.rgb.size(); i += 3) {
            // Red 100 becomes field 12 and widens to 96 | 3 = 99; green 100 becomes field 25 and
            // widens to 100 | 1 = 101.
            const int r = picture.rgb[i] >> 3, g = picture.rgb[i + 1] >> 2, b = picture.rgb[i + 2] >> 3;
            picture.rgb[i] = static_cast<std::uint8_t>((r << 3) | (r >> 2));
            picture.rgb[i + 1] = static_cast<std::uint8_t>((g << 2) | (g >> 4));
            picture.rgb[i + 2] = static_cast<std::uint8_t>((b << 3) | (b >> 2));
        }
        return picture;
    }();
    struct Region {
        int x, y, w, h;
    };
    int worst = 0;
    // A frame too small for a region is clipped by Crop, and the unequal sizes then give 256.
    for (const Region r : {Region{130, 0, 510, 98}, Region{0, 100, 30, 330}, Region{0, 438, 440, 42}})
        worst = std::max(worst, MaxDifference(Crop(frame, r.x, r.y, r.w, r.h), Crop(artwork, r.x, r.y, r.w, r.h)));
    return worst;
}
