// The intro as a desktop program: scaled up on a large display, switched to
// full screen and back with and without a window manager, and shown from a
// release folder named on the command line.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "x_session.h"

namespace {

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

// The 640 x 480 frame shown `scale` times its size in a rectangle of the
// screen: the top-left pixel of each scale x scale block. *uneven counts the
// blocks whose pixels are not all alike.
RgbImage Shrink(const RgbImage& shown, int scale, int* uneven)
{
    *uneven = 0;
    RgbImage frame;
    frame.width = shown.width / scale;
    frame.height = shown.height / scale;
    for (int y = 0; y + scale <= shown.height; y += scale)
        for (int x = 0; x + scale <= shown.width; x += scale) {
            const std::uint8_t* p = shown.At(x, y);
            bool even = true;
            for (int dy = 0; dy < scale && even; ++dy)
                for (int dx = 0; dx < scale && even; ++dx) {
                    const std::uint8_t* q = shown.At(x + dx, y + dy);
                    even = q[0] == p[0] && q[1] == p[1] && q[2] == p[2];
                }
            *uneven += !even;
            frame.rgb.insert(frame.rgb.end(), p, p + 3);
        }
    return frame;
}

// Whether the screen shows the whole frame at `scale` in the rectangle:
// every pixel a block, the picture where nothing covers it, and the page
// indicator in its corner.
::testing::AssertionResult ShowsWholeFrame(const RgbImage& screen, const WindowGeometry& at, int scale)
{
    const RgbImage shown = Crop(screen, at.x, at.y, at.width, at.height);
    if (shown.width != 640 * scale || shown.height != 480 * scale)
        return ::testing::AssertionFailure() << "the screen holds no " << Describe(at);
    int uneven = 0;
    const RgbImage frame = Shrink(shown, scale, &uneven);
    const int artwork = ArtworkDifference(frame);
    const int indicator = IndicatorGreenPixels(frame, INDICATOR_X, INDICATOR_Y);
    if (uneven == 0 && artwork <= 8 && indicator > 20)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(at) << " at " << scale << "x: " << uneven << " uneven blocks, "
                                         << "artwork off by " << artwork << ", " << indicator
                                         << " green indicator pixels";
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

    EXPECT_TRUE(ShowsWholeFrame(Screenshot(server.Display()), want, 2));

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

// With no window manager on a 3840 x 2160 screen nobody carries out full
// screen, so the window covers the screen itself. The window is 2x (640 x 480
// fits twice within half the screen), centred at 1280, 600; full screen is
// the largest whole multiple that fits, 4x (2160 / 480 = 4.5), centred at
// 640, 120.
const WindowGeometry BARE_WINDOWED{1280, 600, 1280, 960};
const WindowGeometry BARE_FULL{0, 0, 3840, 2160};
const WindowGeometry BARE_FRAME{640, 120, 2560, 1920};

// Whether the window is black where the frame does not cover it.
::testing::AssertionResult BlackAround(const RgbImage& screen, const WindowGeometry& window,
                                       const WindowGeometry& frame)
{
    const int right = frame.x + frame.width;
    const int bottom = frame.y + frame.height;
    const struct {
        const char* name;
        WindowGeometry bar;
    } bars[] = {
        {"top", {window.x, window.y, window.width, frame.y - window.y}},
        {"bottom", {window.x, bottom, window.width, window.y + window.height - bottom}},
        {"left", {window.x, frame.y, frame.x - window.x, frame.height}},
        {"right", {right, frame.y, window.x + window.width - right, frame.height}},
    };
    for (const auto& [name, bar] : bars)
        if (bar.width > 0 && bar.height > 0 && Brightest(Crop(screen, bar.x, bar.y, bar.width, bar.height)) != 0)
            return ::testing::AssertionFailure() << "the " << name << " bar is not black";
    return ::testing::AssertionSuccess();
}

// A window's place, and the frame in it at `scale`, on black.
struct Shown {
    WindowGeometry window;
    WindowGeometry frame;
    int scale;
};

// Waits until the window has its geometry and shows the whole frame.
void ExpectShown(const std::string& id, const std::string& display, const Shown& want)
{
    EXPECT_TRUE(WaitUntil([&] { return HasGeometry(id, display, want.window); }, 10000))
        << "the window is " << Describe(GetGeometry(id, display)) << ", not " << Describe(want.window);
    ::testing::AssertionResult shown = ::testing::AssertionFailure() << "no screenshot";
    WaitUntil(
        [&] {
            const RgbImage screen = Screenshot(display);
            shown = ShowsWholeFrame(screen, want.frame, want.scale);
            if (shown)
                shown = BlackAround(screen, want.window, want.frame);
            return static_cast<bool>(shown);
        },
        15000);
    EXPECT_TRUE(shown);
}

// Where nobody carries out full screen, F11 and Alt+Enter switch the window
// between covering the screen and its own place, from either.
const Shown BARE_WINDOWED_2X{BARE_WINDOWED, BARE_WINDOWED, 2};
const Shown BARE_FULL_4X{BARE_FULL, BARE_FRAME, 4};
// On 1024 x 768 the window is 1x, centred at 192, 144, and so is the frame
// in full screen.
const Shown SMALL_WINDOWED_1X{{192, 144, 640, 480}, {192, 144, 640, 480}, 1};
const Shown SMALL_FULL_1X{{0, 0, 1024, 768}, {192, 144, 640, 480}, 1};

struct FullScreenCase {
    const char* name;
    int screenWidth, screenHeight;
    // A window manager started and killed outright before the intro.
    bool killedManager;
    std::vector<std::string> args;
    const char* key;
    Shown first;   // at the start, and again after the key's second press
    Shown second;  // after its first
};

void PrintTo(const FullScreenCase& c, std::ostream* out)
{
    *out << c.name;
}

const FullScreenCase FULL_SCREEN_CASES[] = {
    {"NoWindowManagerF11", 3840, 2160, false, {}, "F11", BARE_WINDOWED_2X, BARE_FULL_4X},
    {"NoWindowManagerAltEnter", 3840, 2160, false, {}, "alt+Return", BARE_WINDOWED_2X, BARE_FULL_4X},
    {"NoWindowManagerStartedFullScreen", 3840, 2160, false, {"--fullscreen"}, "F11", BARE_FULL_4X, BARE_WINDOWED_2X},
    // A killed window manager leaves its name on the root window and its list
    // of what it supports, but nobody to carry out full screen.
    {"KilledWindowManagerF11", 1024, 768, true, {}, "F11", SMALL_WINDOWED_1X, SMALL_FULL_1X},
};

class FullScreenByItself : public ::testing::TestWithParam<FullScreenCase> {};

TEST_P(FullScreenByItself, TheKeySwitchesTheWindowBackAndForthAndEscapeLeaves)
{
    const FullScreenCase& c = GetParam();
    XServer server(c.screenWidth, c.screenHeight);
    ASSERT_TRUE(server.Running());
    if (c.killedManager) {
        WindowManager manager(server.Display());
        ASSERT_TRUE(manager.Running()) << "openbox did not start";
        manager.Kill();
        ASSERT_NE(RunCapture("xprop -root _NET_SUPPORTING_WM_CHECK", server.Display()).find("window id"),
                  std::string::npos)
            << "openbox left no name behind";
    }
    ReleaseFolder folder;
    IntroProcess intro(folder.Path(), {}, server.Display(), c.args);
    const std::string id = WaitForWindow(TITLE_PATTERN, server.Display(), 15000);
    ASSERT_FALSE(id.empty());
    ExpectShown(id, server.Display(), c.first);

    PressKeys(id, c.key, server.Display());
    ExpectShown(id, server.Display(), c.second);

    PressKeys(id, c.key, server.Display());
    ExpectShown(id, server.Display(), c.first);
    PressKeys(id, "Escape", server.Display());
    EXPECT_EQ(intro.WaitExit(10000), 0);
}

INSTANTIATE_TEST_SUITE_P(DesktopE2e, FullScreenByItself, ::testing::ValuesIn(FULL_SCREEN_CASES),
                         [](const ::testing::TestParamInfo<FullScreenCase>& info) { return info.param.name; });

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
