// The intro as a desktop program: scaled up on a large display, switched to
// full screen and back under a window manager, and shown from a release
// folder named on the command line.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "x_session.h"

namespace {

const char* const TITLE_PATTERN = "Dava Demo VediziZad by Vortane/Quoxel$";

// Where the indicator's text starts in the 640 x 480 frame.
const int INDICATOR_X = 453;
const int INDICATOR_Y = 456;

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        SleepMs(100);
    }
    return true;
}

bool HasGeometry(const std::string& id, const std::string& display, WindowGeometry want)
{
    const WindowGeometry g = GetGeometry(id, display);
    return g.x == want.x && g.y == want.y && g.width == want.width && g.height == want.height;
}

std::string Describe(const WindowGeometry& g)
{
    return std::to_string(g.width) + "x" + std::to_string(g.height) + " at " + std::to_string(g.x) + "," +
           std::to_string(g.y);
}

// The largest channel value in a rectangle of the screen.
int Brightest(const RgbImage& image)
{
    int brightest = 0;
    for (const std::uint8_t v : image.rgb)
        brightest = std::max(brightest, static_cast<int>(v));
    return brightest;
}

// Amber text pixels: strong red, middling green, little blue.
int AmberPixels(const RgbImage& image)
{
    int amber = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.At(x, y);
            amber += p[0] >= 200 && p[1] >= 100 && p[1] <= 200 && p[2] <= 80;
        }
    return amber;
}

TEST(DesktopE2e, OnA4kDisplayTheWindowIsTwiceItsSizeCentredWithEveryPixelA2x2Block)
{
    XServer server(3840, 2160);
    ASSERT_TRUE(server.Running());
    ReleaseFolder folder;
    IntroProcess intro(folder.Path(), {}, server.Display());
    const std::string id = WaitForWindow(TITLE_PATTERN, server.Display(), 15000);
    ASSERT_FALSE(id.empty()) << "no window appeared";
    const WindowGeometry want{(3840 - 1280) / 2, (2160 - 960) / 2, 1280, 960};
    EXPECT_TRUE(HasGeometry(id, server.Display(), want)) << Describe(GetGeometry(id, server.Display()));
    ASSERT_TRUE(WaitForFrame(server.Display(), want.x + 2 * INDICATOR_X, want.y + 2 * INDICATOR_Y, 15000));

    const RgbImage shown = Crop(Screenshot(server.Display()), want.x, want.y, want.width, want.height);
    ASSERT_EQ(shown.width, 1280);
    ASSERT_EQ(shown.height, 960);
    int unevenBlocks = 0;
    RgbImage frame;
    frame.width = 640;
    frame.height = 480;
    for (int y = 0; y < 960; y += 2)
        for (int x = 0; x < 1280; x += 2) {
            const std::uint8_t* p = shown.At(x, y);
            for (const std::uint8_t* q : {shown.At(x + 1, y), shown.At(x, y + 1), shown.At(x + 1, y + 1)})
                if (q[0] != p[0] || q[1] != p[1] || q[2] != p[2]) {
                    ++unevenBlocks;
                    break;
                }
            frame.rgb.insert(frame.rgb.end(), p, p + 3);
        }
    EXPECT_EQ(unevenBlocks, 0);
    EXPECT_LE(ArtworkDifference(frame), 8);

    PressKeys(id, "Escape", server.Display());
    EXPECT_EQ(intro.WaitExit(10000), 0);
}

// On a 1024 x 768 screen, full screen shows the frame at its own size in the
// middle, on black.
TEST(DesktopE2e, F11AndAltEnterSwitchToFullScreenAndBackAndEscapeStillLeaves)
{
    XServer server(1024, 768);
    ASSERT_TRUE(server.Running());
    WindowManager manager(server.Display());
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    const WindowGeometry windowed{192, 144, 640, 480};
    const WindowGeometry full{0, 0, 1024, 768};

    for (const char* key : {"F11", "alt+Return"}) {
        SCOPED_TRACE(key);
        ReleaseFolder folder;
        IntroProcess intro(folder.Path(), {}, server.Display());
        const std::string id = WaitForWindow(TITLE_PATTERN, server.Display(), 15000);
        ASSERT_FALSE(id.empty());
        ASSERT_TRUE(WaitForFrame(server.Display(), 192 + INDICATOR_X, 144 + INDICATOR_Y, 15000));
        EXPECT_TRUE(HasGeometry(id, server.Display(), windowed)) << Describe(GetGeometry(id, server.Display()));

        PressKeys(id, key, server.Display());
        EXPECT_TRUE(WaitUntil([&] { return HasGeometry(id, server.Display(), full); }, 10000))
            << Describe(GetGeometry(id, server.Display()));
        // Wait for a frame drawn at the new size, then judge the picture and the bars.
        RgbImage screen;
        EXPECT_TRUE(WaitUntil(
            [&] {
                screen = Screenshot(server.Display());
                return ArtworkDifference(Crop(screen, 192, 144, 640, 480)) <= 8 &&
                       Brightest(Crop(screen, 0, 0, 1024, 144)) == 0;
            },
            10000));
        EXPECT_EQ(Brightest(Crop(screen, 0, 0, 1024, 144)), 0) << "top bar";
        EXPECT_EQ(Brightest(Crop(screen, 0, 624, 1024, 144)), 0) << "bottom bar";
        EXPECT_EQ(Brightest(Crop(screen, 0, 144, 192, 480)), 0) << "left bar";
        EXPECT_EQ(Brightest(Crop(screen, 832, 144, 192, 480)), 0) << "right bar";

        PressKeys(id, key, server.Display());
        EXPECT_TRUE(WaitUntil([&] { return HasGeometry(id, server.Display(), windowed); }, 10000))
            << Describe(GetGeometry(id, server.Display()));
        PressKeys(id, "Escape", server.Display());
        EXPECT_EQ(intro.WaitExit(10000), 0);
    }

    ReleaseFolder folder;
    IntroProcess intro(folder.Path(), {}, server.Display(), {"--fullscreen"});
    const std::string id = WaitForWindow(TITLE_PATTERN, server.Display(), 15000);
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(WaitUntil([&] { return HasGeometry(id, server.Display(), full); }, 10000))
        << "--fullscreen: " << Describe(GetGeometry(id, server.Display()));
    ASSERT_TRUE(WaitForFrame(server.Display(), 192 + INDICATOR_X, 144 + INDICATOR_Y, 15000));
    PressKeys(id, "Escape", server.Display());
    EXPECT_EQ(intro.WaitExit(10000), 0);
}

// Started in an empty folder with the release named, the intro shows that
// release's readme: its text area is the one a capture made in the release
// folder shows.
TEST(DesktopE2e, AReleaseFolderNamedOnTheCommandLineIsShown)
{
    XServer server(1024, 768);
    ASSERT_TRUE(server.Running());
    ReleaseFolder release;
    ReleaseFolder elsewhere(std::initializer_list<const char*>{});
    const std::string frames = elsewhere.Path() + "/frames/";
    int code = -1;
    RunCapture("cd '" + release.Path() + "' && '" + INTRO_BINARY + "' --capture '" + frames + "' --seconds 0.05", "",
               &code);
    ASSERT_EQ(code, 0);
    const RgbImage captured = ReadPng(frames + "frame-000000.png");
    ASSERT_EQ(captured.width, 640);

    IntroProcess intro(elsewhere.Path(), {}, server.Display(), {release.Path()});
    const std::string id = WaitForWindow(TITLE_PATTERN, server.Display(), 15000);
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(WaitForFrame(server.Display(), 192 + INDICATOR_X, 144 + INDICATOR_Y, 15000));
    const RgbImage shown = Crop(Screenshot(server.Display()), 192, 144, 640, 480);
    const RgbImage text = Crop(shown, 32, 100, 575, 335);
    EXPECT_GT(AmberPixels(text), 2000) << "no readme shown";
    EXPECT_LE(MaxDifference(text, Crop(captured, 32, 100, 575, 335)), 8);

    PressKeys(id, "Escape", server.Display());
    EXPECT_EQ(intro.WaitExit(10000), 0);
}

}  // namespace
