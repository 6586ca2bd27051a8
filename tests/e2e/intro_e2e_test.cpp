// The built intro in a real X server, for what only a window shows: its
// placement, the picture on the screen, sound through SDL's disk driver,
// leaving, no display, and a capture that opens no window at all. What the
// frames hold is judged exactly on captures (tests/program).
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "x_session.h"

namespace {

const char* const TITLE_PATTERN = "Dava Demo VediziZad by Vortane/Quoxel$";
const int SCREEN_W = 1024;
const int SCREEN_H = 768;

// Where the window must be on a 1024 x 768 screen: centred.
const int WIN_X = (SCREEN_W - 640) / 2;
const int WIN_Y = (SCREEN_H - 480) / 2;

class IntroTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Running()) << "Xvfb did not start"; }

    // Starts the intro and waits until its window shows a frame.
    std::string Start(IntroProcess& intro)
    {
        std::string id = WaitForWindow(TITLE_PATTERN, server.Display(), 15000);
        if (!id.empty()) {
            EXPECT_TRUE(WaitForFrame(server.Display(), WIN_X + 453, WIN_Y + 456, 15000)) << "no frame drawn";
            // The window drawing the frame, should the host have remade it.
            id = WaitForWindow(TITLE_PATTERN, server.Display(), 1000);
        }
        EXPECT_TRUE(intro.Running());
        return id;
    }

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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::error_code ec;
    while (std::filesystem::file_size(audioFile, ec) < 44100u * 4 && std::chrono::steady_clock::now() < deadline)
        SleepMs(50);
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while ((code = intro.WaitExit(0)) == -1 && std::chrono::steady_clock::now() < deadline) {
        windowSeen = windowSeen || !RunCapture("xdotool search --name 'VediziZad'", server.Display()).empty();
        SleepMs(50);
    }
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(windowSeen);
    EXPECT_TRUE(std::filesystem::exists(out));
}

}  // namespace
