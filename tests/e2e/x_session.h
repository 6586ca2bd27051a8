// A private X server and the built intro running in it, driven the way a
// person would: real key presses through XTEST (xdotool) and screenshots of
// the root window (ImageMagick's import).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "image_file.h"
#include "release_folder.h"

// The intro's window title, as xdotool's --name matches it.
inline constexpr char TITLE_PATTERN[] = "Dava Demo VediziZad by Vortane/Quoxel$";

// Where the page indicator's text starts in the 640 x 480 frame.
inline constexpr int INDICATOR_X = 453;
inline constexpr int INDICATOR_Y = 456;

// Xvfb on a free display number, 1024 x 768 x 24, stopped by the destructor.
class XServer {
public:
    XServer(int width = 1024, int height = 768);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Running() const { return m_pid > 0 && !m_display.empty(); }
    const std::string& Display() const { return m_display; }

private:
    int m_pid = -1;
    std::string m_display;
};

// openbox on a display, as a desktop has a window manager to carry out full
// screen; stopped by the destructor.
class WindowManager {
public:
    explicit WindowManager(const std::string& display);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // True once it has started, ready to manage the windows mapped from now on.
    bool Running() const { return m_ready; }

    // Ends it at once, as a crash would: what it set on the root window stays.
    void Kill();

private:
    int m_pid = -1;
    bool m_ready = false;
};

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The intro started in a folder with extra environment, through a launcher
// when one is given (a command and its arguments, found on PATH, the intro's
// path and arguments after them); killed by the destructor if still running.
class IntroProcess {
public:
    IntroProcess(const std::string& folder, const std::map<std::string, std::string>& env, const std::string& display,
                 const std::vector<std::string>& args = {}, const std::vector<std::string>& launcher = {});
    ~IntroProcess();

    // Waits for the process to end, up to timeoutMs. Returns its exit code,
    // or -1 on time-out (the process keeps running), -2 when it died from a
    // signal.
    int WaitExit(int timeoutMs);
    bool Running();

private:
    int m_pid = -1;
    int m_status = 0;
    bool m_exited = false;
};

// Runs a shell command line with DISPLAY set; returns its standard output.
std::string RunCapture(const std::string& command, const std::string& display, int* exitCode = nullptr);

// Waits up to timeoutMs for a visible window whose title matches the regular
// expression (no single quotes); returns its X window id, "" when none came.
std::string WaitForWindow(const std::string& namePattern, const std::string& display, int timeoutMs);

WindowGeometry GetGeometry(const std::string& windowId, const std::string& display);

// Gives the window the keyboard focus, then presses and releases each key
// in turn (X keysym names separated by spaces, such as "Right Escape").
void PressKeys(const std::string& windowId, const std::string& keys, const std::string& display);

// Holds a key down, letting the server's auto-repeat run, until released()
// says so or timeoutMs have passed; then lets it go. released() is asked
// about every 100 ms. False on time-out.
bool HoldKeyUntil(const std::string& windowId, const std::string& key, const std::function<bool()>& released,
                  int timeoutMs, const std::string& display);

// Bright green pixels in the 80 x 14 box of the page indicator whose text
// starts at (x, y) of the image.
int IndicatorGreenPixels(const RgbImage& image, int x, int y);

// Waits until the intro has drawn a frame: the green page indicator whose
// text starts at screen position (x, y). False after timeoutMs.
bool WaitForFrame(const std::string& display, int x, int y, int timeoutMs);

// Waits for the intro's window and its first frame, the frame at its own
// size with its top left at (x, y) of the screen. Returns the window's X id,
// that of the window drawing the frame should the host have remade it; ""
// when no window came. No frame, or an intro no longer running, fails the
// test.
std::string WaitForStart(IntroProcess& intro, const std::string& display, int x, int y);

// Asks condition() every pollMs until it holds, for up to timeoutMs; false on
// time-out. It is asked at least once.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs, int pollMs = 100);

RgbImage Screenshot(const std::string& display);

// Cuts a rectangle out of an image (clipped to it).
RgbImage Crop(const RgbImage& image, int x, int y, int width, int height);

// The largest per-channel difference between two equal-sized images; 256
// when the sizes differ.
int MaxDifference(const RgbImage& a, const RgbImage& b);

// The largest difference between a 640 x 480 frame on the screen and the
// sample artwork as the RGB565 display shows it, where nothing is laid over
// the picture: above the text right of the zoom, left of the text, and below
// it left of the indicator.
int ArtworkDifference(const RgbImage& frame);

void SleepMs(int ms);
