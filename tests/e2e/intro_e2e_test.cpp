// The built intro in a real X server, for what only a window shows: its
// placement, the picture on the screen, sound through SDL's disk driver,
// leaving, no display, and a capture that opens no window at all. What the
// frames hold is judged exactly on captures (tests/program).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "x_session.h"

namespace {

const int SCREEN_W = 1024;
const int SCREEN_H = 768;

// Where the window must be on a 1024 x 768 screen: centred.
const int WIN_X = (SCREEN_W - 640) / 2;
const int WIN_Y = (SCREEN_H - 480) / 2;

class IntroTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Running()) << "Xvfb did not start"; }

    std::string Start(IntroProcess& intro) { return WaitForStart(intro, server.Display(), WIN_X, WIN_Y); }

    RgbImage Window()
    {
        RgbImage window = Crop(Screenshot(server.Display()), WIN_X, WIN_Y, 640, 480);
        EXPECT_EQ(window.width, 640) << "no screenshot";
        return window;
    }

    XServer server{SCREEN_W, SCREEN_H};
};

TEST_F(IntroTest, OpensCentredBorderlessWindowShowingTheArtworkAndLeavesOnEscape)
{
    ReleaseFolder folder;
    IntroProcess intro(folder.Path(), {}, server.Display());
    const std::string id = Start(intro);
    ASSERT_FALSE(id.empty()) << "no window appeared";

    EXPECT_EQ(RunCapture("xdotool getwindowname " + id, server.Display()),
              "Pelgar's Dava Demo VediziZad by Vortane/Quoxel\n");
    const WindowGeometry g = GetGeometry(id, server.Display());
    EXPECT_EQ(g.width, 640);
    EXPECT_EQ(g.height, 480);
    EXPECT_EQ(g.x, WIN_X);
    EXPECT_EQ(g.y, WIN_Y);

    EXPECT_LE(ArtworkDifference(Window()), 8);

    PressKeys(id, "Escape", server.Display());
    EXPECT_EQ(intro.WaitExit(5000), 0);
}

TEST_F(IntroTest, ModulePlaysThroughTheAudioDevice)
{
    ReleaseFolder folder;
    const std::string audioFile = folder.Path() + "/../" + "intro-audio-" + std::to_string(getpid()) + ".raw";
    IntroProcess intro(folder.Path(), {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", audioFile}},
                       server.Display());
    const std::string id = Start(intro);
    ASSERT_FALSE(id.empty());
    // The disk driver writes in real time: wait for a second's worth.
    WaitUntil(
        [&] {
            std::error_code ec;
            const auto size = std::filesystem::file_size(audioFile, ec);
            return !ec && size >= 44100u * 4;
        },
        30000, 50);
    PressKeys(id, "Escape", server.Display());
    EXPECT_EQ(intro.WaitExit(5000), 0);

    std::ifstream in(audioFile, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(audioFile.c_str());
    ASSERT_GT(bytes.size(), 44100u * 4) << "less than a second of audio written";
    double sum = 0;
    const size_t samples = bytes.size() / 2;
    for (size_t i = 0; i < samples; ++i) {
        std::int16_t s;
        std::memcpy(&s, bytes.data() + 2 * i, 2);
        sum += static_cast<double>(s) * s;
    }
    EXPECT_GT(std::sqrt(sum / samples), 300.0) << "the audio is silent";
}

// Where there is no sound card (no /proc/asound, or ALSA listing none) the
// presentation runs silent and says nothing about it: nothing there is for
// the user to mend, and alsa-lib's own account of its search for a card
// stays off stderr.
TEST_F(IntroTest, RunsSilentAndQuietWithoutASoundCard)
{
    std::ifstream cards("/proc/asound/cards");
    std::string firstLine;
    std::getline(cards, firstLine);
    if (cards && firstLine.find("no soundcards") == std::string::npos)
        GTEST_SKIP() << "this machine has a sound card";
    ReleaseFolder folder;
    const std::string errors = folder.Path() + "/stderr.txt";
    IntroProcess intro(folder.Path(), {{"SDL_AUDIODRIVER", ""}}, server.Display(), {},
                       {"sh", "-c", "exec \"$0\" \"$@\" 2>" + errors});
    const std::string id = Start(intro);
    ASSERT_FALSE(id.empty()) << "no window appeared";
    PressKeys(id, "Escape", server.Display());
    EXPECT_EQ(intro.WaitExit(5000), 0);

    std::ifstream in(errors);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "");
}

// Processes the intro's process made while it ran, each with the number of
// its other threads alive at that moment, from strace -f's log of clone,
// clone3, fork and vfork. A new thread shares the memory (CLONE_VM); a
// process of its own does not.
std::vector<int> ThreadsAtEachFork(const std::string& logPath)
{
    std::ifstream log(logPath);
    std::map<std::string, std::string> pending;  // pid -> the call it has not finished
    std::set<std::string> threads;
    std::string mainPid;
    std::vector<int> forks;
    for (std::string line; std::getline(log, line);) {
        const std::string pid = line.substr(0, line.find(' '));
        if (mainPid.empty())
            mainPid = pid;
        if (line.find("+++ exited") != std::string::npos || line.find("+++ killed") != std::string::npos) {
            threads.erase(pid);
            continue;
        }
        const std::size_t callAt = line.find_first_not_of(' ', pid.size());
        if (callAt == std::string::npos)
            continue;
        std::string call = line.substr(callAt);
        if (call.find("<unfinished ...>") != std::string::npos) {
            pending[pid] = call;
            continue;
        }
        if (call.rfind("<... ", 0) == 0) {
            call = pending[pid] + call;
            pending.erase(pid);
        }
        const bool cloning = call.rfind("clone", 0) == 0 || call.rfind("fork", 0) == 0 || call.rfind("vfork", 0) == 0;
        const std::size_t equals = call.rfind("= ");
        if (!cloning || equals == std::string::npos || call.compare(equals + 2, 1, "-") == 0)
            continue;
        const bool ours = pid == mainPid || threads.count(pid) != 0;
        if (call.find("CLONE_VM") != std::string::npos) {
            if (ours)
                threads.insert(call.substr(equals + 2, call.find_first_not_of("0123456789", equals + 2) - equals - 2));
        } else if (ours) {
            forks.push_back(static_cast<int>(threads.size()));
        }
    }
    return forks;
}

// A library may fork while the program starts: SDL asks for the session bus,
// and where there is none it is started on demand. A child forked while
// another thread holds a lock (the allocator's) can hang before it runs
// anything, and the program with it; so no thread of the program's may run
// when a library forks.
TEST_F(IntroTest, NoThreadOfTheProgramRunsWhenALibraryForks)
{
    ReleaseFolder folder;
    const std::string runtime = folder.Path() + "/runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const std::string log = folder.Path() + "/clones.log";
    IntroProcess intro(folder.Path(), {{"DBUS_SESSION_BUS_ADDRESS", ""}, {"XDG_RUNTIME_DIR", runtime}},
                       server.Display(), {}, {"strace", "-f", "-q", "-e", "trace=clone,clone3,fork,vfork", "-o", log});
    const std::string id = Start(intro);
    ASSERT_FALSE(id.empty()) << "no window appeared";
    PressKeys(id, "Escape", server.Display());
    ASSERT_EQ(intro.WaitExit(30000), 0);

    const std::vector<int> forks = ThreadsAtEachFork(log);
    ASSERT_FALSE(forks.empty()) << "nothing forked without a session bus, so this shows nothing";
    for (std::size_t i = 0; i < forks.size(); ++i)
        EXPECT_EQ(forks[i], 0) << "fork " << i + 1 << " of " << forks.size() << " came with threads running";
}

TEST(IntroNoDisplay, ExitsWithCodeZeroAtOnce)
{
    ReleaseFolder folder;
    IntroProcess intro(folder.Path(), {}, "");
    EXPECT_EQ(intro.WaitExit(5000), 0);
}

// With a display at hand, a capture still shows nothing on it.
TEST_F(IntroTest, ACaptureOpensNoWindow)
{
    ReleaseFolder folder;
    const std::string out = folder.Path() + "/capture.mkv";
    IntroProcess intro(folder.Path(), {}, server.Display(), {"--capture", out, "--seconds", "3"});
    bool windowSeen = false;
    int code = -1;
    WaitUntil(
        [&] {
            if ((code = intro.WaitExit(0)) != -1)
                return true;
            windowSeen = windowSeen || !RunCapture("xdotool search --name 'VediziZad'", server.Display()).empty();
            return false;
        },
        120000, 50);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(windowSeen);
    EXPECT_TRUE(std::filesystem::exists(out));
}

}  // namespace
