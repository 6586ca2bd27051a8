// The built intro in a real X server: window placement, what the screen
// shows, sound through SDL's disk driver, and leaving.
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

// The picture as the RGB565 display shows it: 5/6-bit fields widened by bit
// replication.
RgbImage AsDisplayed(const RgbImage& picture)
{
    RgbImage out = picture;
    for (size_t i = 0; i < out.rgb.size(); i += 3) {
        const int r = out.rgb[i] >> 3, g = out.rgb[i + 1] >> 2, b = out.rgb[i + 2] >> 3;
        out.rgb[i] = static_cast<std::uint8_t>((r << 3) | (r >> 2));
        out.rgb[i + 1] = static_cast<std::uint8_t>((g << 2) | (g >> 4));
        out.rgb[i + 2] = static_cast<std::uint8_t>((b << 3) | (b >> 2));
    }
    return out;
}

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

    const RgbImage shown = Window();
    const RgbImage artwork = AsDisplayed(ReadPng(std::string(DATA_DIR) + "/artwork.png"));
    ASSERT_EQ(artwork.width, 640);
    // Where nothing is laid over the picture: the band above the text right of
    // the zoom, the strip left of the text, the band below it left of the
    // indicator.
    struct Region {
        int x, y, w, h;
    };
    for (const Region r : {Region{130, 0, 510, 98}, Region{0, 100, 30, 330}, Region{0, 438, 440, 42}}) {
        EXPECT_LE(MaxDifference(Crop(shown, r.x, r.y, r.w, r.h), Crop(artwork, r.x, r.y, r.w, r.h)), 8)
            << "region at " << r.x << "," << r.y;
    }

    PressKeys(id, "Escape", server.Display());
    EXPECT_EQ(intro.WaitExit(5000), 0);
}

TEST_F(IntroTest, ShowsAmberTextAndTheIndicatorBox)
{
    ReleaseFolder folder;
    IntroProcess intro(folder.Path(), {}, server.Display());
    const std::string id = Start(intro);
    ASSERT_FALSE(id.empty());
    const RgbImage shown = Window();

    int amber = 0;
    for (int y = 100; y < 435; ++y)
        for (int x = 32; x < 607; ++x) {
            const std::uint8_t* p = shown.At(x, y);
            if (p[0] >= 245 && std::abs(p[1] - 186) <= 6 && p[2] <= 16)
                ++amber;
        }
    EXPECT_GT(amber, 2000) << "amber text pixels in the text area";

    // The indicator: green glyphs on a black box, and nothing else, at (453, 456).
    int green = 0;
    for (int y = 457; y < 466; ++y)
        for (int x = 454; x < 500; ++x) {
            const std::uint8_t* p = shown.At(x, y);
            EXPECT_LE(p[0], 8) << x << "," << y;
            EXPECT_LE(p[2], 8) << x << "," << y;
            if (p[1] >= 200)
                ++green;
        }
    EXPECT_GT(green, 20);

    PressKeys(id, "Escape", server.Display());
    EXPECT_EQ(intro.WaitExit(5000), 0);
}

TEST_F(IntroTest, MissingFilesLeaveTheirPartsEmptyAndTheRestRuns)
{
    ReleaseFolder folder({});
    IntroProcess intro(folder.Path(), {}, server.Display());
    const std::string id = Start(intro);
    ASSERT_FALSE(id.empty());
    const RgbImage shown = Window();
    // No picture and no text: black, but for the zoom and the indicator.
    RgbImage black{510, 440, std::vector<std::uint8_t>(510 * 440 * 3, 0)};
    EXPECT_EQ(MaxDifference(Crop(shown, 130, 0, 510, 440), black), 0);
    int lit = 0;
    for (int y = 10; y < 86; ++y)
        for (int x = 15; x < 117; ++x)
            lit += shown.At(x, y)[0] > 0;
    EXPECT_GT(lit, 100) << "the zoom window draws";
    PressKeys(id, "Escape", server.Display());
    EXPECT_EQ(intro.WaitExit(5000), 0);
}

TEST_F(IntroTest, BrokenFilesNeverStopThePresentation)
{
    ReleaseFolder folder;
    // A binary readme of 8 MiB with no line feed, the picture and the module
    // cut off half-way.
    {
        std::ofstream text(folder.Path() + "/pelgar2.txt", std::ios::binary | std::ios::trunc);
        std::uint32_t x = 12345;
        for (int i = 0; i < 8 << 20; ++i) {
            x = x * 1664525u + 1013904223u;
            const char c = static_cast<char>(x >> 24);
            text.put(c == '\n' || c == 0x1A ? 'x' : c);
        }
    }
    for (const char* name : {"artwork.png", "chiptune2.it"}) {
        const std::string path = folder.Path() + "/" + name;
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    }

    IntroProcess intro(folder.Path(), {}, server.Display());
    const std::string id = Start(intro);
    ASSERT_FALSE(id.empty());
    const RgbImage shown = Window();
    EXPECT_GT(IndicatorGreenPixels(shown, 453, 456), 20) << "the indicator still draws";
    RgbImage black{510, 98, std::vector<std::uint8_t>(510 * 98 * 3, 0)};
    EXPECT_EQ(MaxDifference(Crop(shown, 130, 0, 510, 98), black), 0) << "a cut-off picture is not shown";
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
    SleepMs(2000);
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

}  // namespace
