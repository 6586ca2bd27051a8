// --watch in a real X server: a file saved in the release folder is on the
// screen within a second, in the same window and on the page the viewer was
// reading; a half-written picture leaves the picture out and the presentation
// running, until a whole one is saved.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "x_session.h"

namespace {

using Clock = std::chrono::steady_clock;

const int SCREEN_W = 1024;
const int SCREEN_H = 768;
const int WIN_X = (SCREEN_W - 640) / 2;
const int WIN_Y = (SCREEN_H - 480) / 2;

// Where the program draws the text, in the window.
const int TEXT_X = 32, TEXT_Y = 100, TEXT_W = 575, TEXT_H = 335;

std::vector<char> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Saved as an editor without a temporary file saves: truncated, written, closed.
void Save(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The sample readme with its second page (lines 20 to 38) written anew, so
// that only that page differs from the sample's.
std::vector<char> ReadmeWithSecondPage(const std::string& words)
{
    std::ifstream in(std::string(DATA_DIR) + "/pelgar2.txt", std::ios::binary);
    std::string text;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (number >= 20 && number <= 38)
            line = words + ", line " + std::to_string(number - 19) + ": the quick brown fox\r";
        text += line + "\n";
    }
    return std::vector<char>(text.begin(), text.end());
}

class WatchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Running()) << "Xvfb did not start"; }

    std::string Start(IntroProcess& intro) { return WaitForStart(intro, server.Display(), WIN_X, WIN_Y); }

    // The window alone, which grabs several times faster than the screen.
    RgbImage Window(const std::string& id)
    {
        char pattern[] = "/tmp/intro-watch-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0)
            return {};
        close(fd);
        RunCapture("import -window " + id + " -depth 8 ppm:" + pattern, server.Display());
        RgbImage image = ReadPpm(pattern);
        std::remove(pattern);
        return image;
    }

    // Waits, up to timeoutMs, for a grab of the window that shows(); the
    // grab, with the time it ended, or an empty image.
    RgbImage WaitForGrab(const std::string& id, const std::function<bool(const RgbImage&)>& shows, int timeoutMs,
                         Clock::time_point* seen = nullptr)
    {
        RgbImage grab;
        WaitUntil(
            [&] {
                RgbImage window = Window(id);
                if (seen)
                    *seen = Clock::now();
                if (window.width != 640 || !shows(window))
                    return false;
                grab = std::move(window);
                return true;
            },
            timeoutMs, 10);
        return grab;
    }

    XServer server{SCREEN_W, SCREEN_H};
};

RgbImage Text(const RgbImage& window)
{
    return Crop(window, TEXT_X, TEXT_Y, TEXT_W, TEXT_H);
}

RgbImage Indicator(const RgbImage& window)
{
    return Crop(window, INDICATOR_X, INDICATOR_Y, 80, 14);
}

// Turned to page 2, the viewer saves a new readme several times: each time
// the window, the same one, shows the new second page, timed from the end of
// the save to the end of the first grab that shows it.
TEST_F(WatchTest, ASavedReadmeIsShownWithinASecondOnTheSamePageInTheSameWindow)
{
    ReleaseFolder folder;
    IntroProcess intro(folder.Path(), {}, server.Display(), {"--watch"});
    const std::string id = Start(intro);
    ASSERT_FALSE(id.empty()) << "no window appeared";

    const RgbImage first = Window(id);
    PressKeys(id, "Right", server.Display());
    // Page 2, once its cross-fade has ended: two grabs in a row agree.
    RgbImage last = first;
    RgbImage second = WaitForGrab(
        id,
        [&](const RgbImage& w) {
            const bool settled = MaxDifference(Text(w), Text(last)) == 0 && MaxDifference(Text(w), Text(first)) > 0;
            last = w;
            return settled;
        },
        15000);
    ASSERT_FALSE(second.Empty()) << "Right did not turn the page";
    ASSERT_GT(MaxDifference(Indicator(second), Indicator(first)), 0) << "the indicator still shows page 1";

    std::vector<double> latencies;
    for (int save = 1; save <= 5; ++save) {
        Save(folder.Path() + "/pelgar2.txt", ReadmeWithSecondPage("Save " + std::to_string(save)));
        const Clock::time_point saved = Clock::now();
        Clock::time_point seen;
        const RgbImage shown = WaitForGrab(
            id, [&](const RgbImage& w) { return MaxDifference(Text(w), Text(second)) > 64; }, 15000, &seen);
        ASSERT_FALSE(shown.Empty()) << "save " << save << " never reached the window";
        latencies.push_back(std::chrono::duration<double, std::milli>(seen - saved).count());
        // Page 2 of the new text: the indicator as it was before the save.
        EXPECT_EQ(MaxDifference(Indicator(shown), Indicator(second)), 0) << "save " << save << " left page 2";
        // The next save is judged against this one.
        second = WaitForGrab(
            id,
            [&](const RgbImage& w) {
                const bool settled = MaxDifference(Text(w), Text(last)) == 0;
                last = w;
                return settled;
            },
            15000);
        ASSERT_FALSE(second.Empty());
    }
    EXPECT_EQ(WaitForWindow(TITLE_PATTERN, server.Display(), 1000), id) << "the window was made anew";

    std::vector<double> sorted = latencies;
    std::sort(sorted.begin(), sorted.end());
    std::printf("save to window, ms:");
    for (const double ms : latencies)
        std::printf(" %.0f", ms);
    std::printf("; median %.0f\n", sorted[sorted.size() / 2]);
    EXPECT_LT(sorted[sorted.size() / 2], 1000.0);

    PressKeys(id, "Escape", server.Display());
    EXPECT_EQ(intro.WaitExit(5000), 0);
}

// A picture caught half-written is a broken picture: left out, with the
// presentation running on, and drawn again once it is saved whole.
TEST_F(WatchTest, AHalfWrittenPictureLeavesThePresentationRunningUntilAWholeOneIsSaved)
{
    ReleaseFolder folder;
    IntroProcess intro(folder.Path(), {}, server.Display(), {"--watch"});
    const std::string id = Start(intro);
    ASSERT_FALSE(id.empty()) << "no window appeared";
    const auto showsArtwork = [](const RgbImage& w) { return ArtworkDifference(w) <= 8; };
    ASSERT_FALSE(WaitForGrab(id, showsArtwork, 15000).Empty());

    const std::vector<char> whole = FileBytes(std::string(DATA_DIR) + "/artwork.png");
    Save(folder.Path() + "/artwork.png", std::vector<char>(whole.begin(), whole.begin() + whole.size() / 2));
    const RgbImage without = WaitForGrab(
        id, [&](const RgbImage& w) { return !showsArtwork(w); }, 15000);
    ASSERT_FALSE(without.Empty()) << "the half-written picture was never taken up";
    // Still drawing: the fractal zoom, top left, moves on.
    const RgbImage zoomBefore = Crop(without, 15, 10, 102, 76);
    EXPECT_FALSE(
        WaitForGrab(
            id, [&](const RgbImage& w) { return MaxDifference(Crop(w, 15, 10, 102, 76), zoomBefore) > 0; }, 15000)
            .Empty())
        << "the frames stopped";
    EXPECT_TRUE(intro.Running());

    Save(folder.Path() + "/artwork.png", whole);
    EXPECT_FALSE(WaitForGrab(id, showsArtwork, 15000).Empty()) << "the whole picture was never shown";

    PressKeys(id, "Escape", server.Display());
    EXPECT_EQ(intro.WaitExit(5000), 0);
}

// The root mean square of the first second of 16-bit stereo sound at 44.1 kHz
// in a file; -1 while the file holds less.
double FirstSecondLevel(const std::string& path)
{
    const std::vector<char> bytes = FileBytes(path);
    const std::size_t samples = 44100 * 2;
    if (bytes.size() < samples * 2)
        return -1;
    double sum = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        std::int16_t s;
        std::memcpy(&s, bytes.data() + 2 * i, 2);
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / samples);
}

// A module saved into a release that had none is played, from the start of
// the sound device's output: SDL's disk driver starts its file afresh each
// time the device opens, and only a new run opens it again.
TEST_F(WatchTest, ASavedModuleIsPlayedFromItsBeginning)
{
    ReleaseFolder folder({"pelgar2.txt", "artwork.png"});
    const std::string audio = folder.Path() + "/../intro-watch-audio-" + std::to_string(getpid()) + ".raw";
    IntroProcess intro(folder.Path(), {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", audio}}, server.Display(),
                       {"--watch"});
    const std::string id = Start(intro);
    ASSERT_FALSE(id.empty()) << "no window appeared";
    double level = -1;
    WaitUntil([&] { return (level = FirstSecondLevel(audio)) >= 0; }, 30000, 50);
    EXPECT_EQ(level, 0.0) << "sound before there was a module";

    Save(folder.Path() + "/chiptune2.it", FileBytes(std::string(DATA_DIR) + "/chiptune2.it"));
    WaitUntil([&] { return (level = FirstSecondLevel(audio)) > 300; }, 30000, 50);
    PressKeys(id, "Escape", server.Display());
    EXPECT_EQ(intro.WaitExit(5000), 0);
    std::remove(audio.c_str());
    EXPECT_GT(level, 300.0) << "the saved module was not played";
}

}  // namespace
