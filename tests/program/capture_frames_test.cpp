// What the captured frames show, judged exactly: the first page over the
// artwork, page turns and their fade frames, the bounds, the indicator and
// the zoom at its deepest, at its exact time.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"
#include "release_folder.h"

namespace {

// A rectangle in pixels of the 640 x 480 screen: x and y are its top left pixel, and x + w and y +
// h lie one past its last column and row. The tests cut such a rectangle out of a captured frame,
// then compare it with another cut or count the colours in it.
struct Area {
    int x, y, w, h;
};
// The page of text, columns 32 to 606 and rows 100 to 434. Its first line of text starts 20 rows
// down, so line n starts at row 120 + 16 * (n - 1).
const Area TEXT = {32, 100, 575, 335};
// Columns 453 to 552 and rows 456 to 469, clear of the page, so a page turn can be judged on the
// text and on the indicator separately.
const Area INDICATOR = {453, 456, 100, 14};
const Area ZOOM = {15, 10, 102, 76};

// Copies row by row, because a row of the cut is shorter than a row of the image. Nothing here
// checks bounds: the area must lie wholly inside the image.
RgbImage Cut(const RgbImage& image, Area a)
{
    // The cast comes first so that the product is computed as size_t. The page takes 575 * 335 * 3
    // = 577875 bytes.
    RgbImage out{a.w, a.h, std::vector<std::uint8_t>(static_cast<std::size_t>(a.w) * a.h * 3)};
    for (int row = 0; row < a.h; ++row)
        std::memcpy(out.rgb.data() + static_cast<std::size_t>(row) * a.w * 3, image.At(a.x, a.y + row),
                    static_cast<std::size_t>(a.w) * 3);
    return out;
}

// Exact equality, with no tolerance. The sizes are compared too, since a 2 x 3 and a 3 x 2 image
// hold equally many bytes.
bool Same(const RgbImage& a, const RgbImage& b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// RGB565 as the display shows it: 5- and 6-bit fields widened by bit
// replication.
std::uint8_t Widen(unsigned value, int bits)
{
    // The top bits refill the low ones, so full intensity stays full: 31 gives 248 | 7 = 255 and
    // 63 gives 252 | 3 = 255. A width other than 5 is taken as 6.
    return static_cast<std::uint8_t>(bits == 5 ? (value << 3) | (value >> 2) : (value << 2) | (value >> 4));
}

// Captures seconds at fps in folder with the keys; the frames' folder.
std::string Capture(const ScratchFolder& out, const std::string& release, int fps, const std::string& seconds,
                    const std::string& keys = "")
{
    // The slash at the end of the target asks for a folder of PNG frames, not a video file.
    std::vector<std::string> args = {"--capture", out.Path() + "/frames/", "--fps", std::to_string(fps), "--seconds",
                                     seconds};
    if (!keys.empty()) {
        args.push_back("--keys");
        args.push_back(keys);
    }
    const RunResult run = RunIntro(release, args);
    // EXPECT, because ASSERT cannot be used in a function that returns a value. A failed run is
    // caught again by the frame count that the callers assert next.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return out.Path() + "/frames";
}

TEST(CapturedFrames, FirstFrameShowsTheArtworkTheAmberPageAndTheIndicator)
{
    ReleaseFolder release;
    ScratchFolder out;
    // 0.05 s at 60 fps is 3 frames.
    const std::string frames = Capture(out, release.Path(), 60, "0.05");
    ASSERT_EQ(CapturedFrameCount(frames), 3);
    const RgbImage shown = CapturedFrame(frames, 0);
    ASSERT_EQ(shown.width, 640);
    ASSERT_EQ(shown.height, 480);

    RgbImage artwork = ReadPng(std::string(DATA_DIR) + "/artwork.png");
    ASSERT_EQ(artwork.width, 640);
    // The artwork goes through the same loss of bits as the display before it is compared: a red
    // of 200 becomes 25 in five bits and 206 when widened, a green of 200 becomes 50 and then 203.
    for (std::size_t i = 0; i < artwork.rgb.size(); i += 3) {
        artwork.rgb[i] = Widen(artwork.rgb[i] >> 3, 5);
        artwork.rgb[i + 1] = Widen(artwork.rgb[i + 1] >> 2, 6);
        artwork.rgb[i + 2] = Widen(artwork.rgb[i + 2] >> 3, 5);
    }
    // Where nothing is laid over the picture, it shows exactly.
    for (const Area a : {Area{130, 0, 510, 98}, Area{0, 100, 30, 330}, Area{0, 438, 440, 42}})
        EXPECT_TRUE(Same(Cut(shown, a), Cut(artwork, a))) << "at " << a.x << "," << a.y;

    // 0xFABA0E in RGB565, widened: the fully covered pixels of the text.
    int amber = 0;
    for (int y = TEXT.y; y < TEXT.y + TEXT.h; ++y)
        for (int x = TEXT.x; x < TEXT.x + TEXT.w; ++x) {
            const std::uint8_t* p = shown.At(x, y);
            // Adds 1 for a pixel of exactly (255, 186, 8). Blended edges of the letters do not
            // count, so the 2000 below is a floor on solid ink.
            amber += p[0] == Widen(0xFA >> 3, 5) && p[1] == Widen(0xBA >> 2, 6) && p[2] == Widen(0x0E >> 3, 5);
        }
    EXPECT_GT(amber, 2000);

    // The indicator: green text on a black box.
    int green = 0;
    // Stays inside the box, from its second row and second column. Red and blue must be 0 at every
    // pixel here, while green may take any level, so soft letter edges pass.
    for (int y = 457; y < 466; ++y)
        for (int x = 454; x < 500; ++x) {
            const std::uint8_t* p = shown.At(x, y);
            EXPECT_EQ(p[0], 0) << x << "," << y;
            EXPECT_EQ(p[2], 0) << x << "," << y;
            green += p[1] >= 200;
        }
    EXPECT_GT(green, 20);
}

// Without a picture the text layer shows as it is, so every fade frame can be
// worked out from the two pages: each channel to * w + from * (1 - w),
// truncated, with w = 1 - count * 0.1f for count 10 down to 1, and the
// result cut to RGB565.
TEST(CapturedFrames, APageTurnIsTenBlendsAndACleanFrameExactly)
{
    ReleaseFolder release({"pelgar2.txt"});
    ScratchFolder out;
    // At 10 fps the key at 1 s falls on frame 10. The blends are frames 10 to 19, and frame 25,
    // the last of the 26, is well past them.
    const std::string frames = Capture(out, release.Path(), 10, "2.6", "1:Right");
    ASSERT_EQ(CapturedFrameCount(frames), 26);
    const RgbImage page1 = Cut(CapturedFrame(frames, 0), TEXT);
    const RgbImage page2 = Cut(CapturedFrame(frames, 25), TEXT);
    // Were the pages alike, the comparisons below would pass without any fade.
    ASSERT_FALSE(Same(page1, page2));
    EXPECT_TRUE(Same(Cut(CapturedFrame(frames, 9), TEXT), page1)) << "the key comes at frame 10";

    for (int j = 0; j < 10; ++j) {
        // 0.1f is slightly more than 0.1, and widening it to double keeps that excess. It shows
        // after truncation: at j = 5, w is just under 0.5, so a channel going from 0 to 200 gives
        // 99, not 100, and in green that is 24 instead of 25 after the shift to six bits.
        const double w = static_cast<double>(1.0f) - (10 - j) * static_cast<double>(0.1f);
        RgbImage expected = page1;
        for (std::size_t i = 0; i < expected.rgb.size(); i += 3) {
            const std::uint8_t* from = &page1.rgb[i];
            const std::uint8_t* to = &page2.rgb[i];
            // A pixel black on both pages is black in the blend too, and expected already holds
            // that from page1.
            if ((from[0] | from[1] | from[2] | to[0] | to[1] | to[2]) == 0)
                continue;
            int mixed[3];
            for (int c = 0; c < 3; ++c)
                mixed[c] = static_cast<std::uint8_t>(static_cast<int>(to[c] * w + from[c] * (1.0 - w)));
            expected.rgb[i] = Widen(mixed[0] >> 3, 5);
            expected.rgb[i + 1] = Widen(mixed[1] >> 2, 6);
            expected.rgb[i + 2] = Widen(mixed[2] >> 3, 5);
        }
        EXPECT_TRUE(Same(Cut(CapturedFrame(frames, 10 + j), TEXT), expected)) << "fade frame " << j;
    }
    EXPECT_TRUE(Same(Cut(CapturedFrame(frames, 20), TEXT), page2)) << "the eleventh frame is clean";
    // At frame 19 the count is 1 and w about 0.9, so a tenth of the old page must still show.
    EXPECT_FALSE(Same(Cut(CapturedFrame(frames, 19), TEXT), page2));

    EXPECT_TRUE(Same(Cut(CapturedFrame(frames, 9), INDICATOR), Cut(CapturedFrame(frames, 0), INDICATOR)));
    EXPECT_FALSE(Same(Cut(CapturedFrame(frames, 10), INDICATOR), Cut(CapturedFrame(frames, 9), INDICATOR)))
        << "the indicator follows the page at once";
    // The indicator has its final look from frame 10 on; it takes no part in the fade.
    EXPECT_TRUE(Same(Cut(CapturedFrame(frames, 10), INDICATOR), Cut(CapturedFrame(frames, 25), INDICATOR)));
}

TEST(CapturedFrames, TurnsStopAtTheFirstAndLastPage)
{
    ReleaseFolder release({"pelgar2.txt"});
    ScratchFolder out;
    // The keys fall on frames 1, 10, 30, 50, 60 and 80. The gaps leave room for the ten blends of
    // a turn before the next key that turns a page.
    const std::string frames =
        Capture(out, release.Path(), 10, "9.5", "0.1:Left,1:Right,3:Right,5:Right,6:Left,8:Left");
    ASSERT_EQ(CapturedFrameCount(frames), 95);
    struct View {
        RgbImage text, indicator;
    };
    auto At = [&](int k) {
        const RgbImage frame = CapturedFrame(frames, k);
        return View{Cut(frame, TEXT), Cut(frame, INDICATOR)};
    };
    // Each reference is taken after its turn has settled: frame 25 follows the turn of frames 10
    // to 19, and frame 45 that of frames 30 to 39.
    const View page1 = At(0), page2 = At(25), page3 = At(45);
    EXPECT_FALSE(Same(page1.text, page2.text));
    EXPECT_FALSE(Same(page2.text, page3.text));
    EXPECT_FALSE(Same(page1.indicator, page3.indicator));
    EXPECT_FALSE(Same(page2.indicator, page3.indicator));
    // Frame 1 is where Left arrives, and frame 9 is the last before Right turns the page, so a
    // fade started in between would show.
    for (int k : {1, 5, 9}) {
        EXPECT_TRUE(Same(At(k).text, page1.text)) << "Left on the first page does nothing: frame " << k;
        EXPECT_TRUE(Same(At(k).indicator, page1.indicator)) << k;
    }
    // Frame 49 comes just before the third Right, 50 is where it arrives, and 59 is the last
    // before Left.
    for (int k : {49, 50, 51, 55, 59}) {
        EXPECT_TRUE(Same(At(k).text, page3.text)) << "Right on the last page does nothing: frame " << k;
        EXPECT_TRUE(Same(At(k).indicator, page3.indicator)) << k;
    }
    // Left arrives at frame 60, so 70 is the first clean frame after its ten blends.
    EXPECT_TRUE(Same(At(70).text, page2.text)) << "Left returns to the second page";
    EXPECT_TRUE(Same(At(70).indicator, page2.indicator));
    EXPECT_TRUE(Same(At(94).text, page1.text));
    EXPECT_TRUE(Same(At(94).indicator, page1.indicator));
}

// At 7 fps frame 33 comes at floor(33000 / 7) = 4714 ms, where the sine
// table gives exactly 1 and the zoom is at its deepest. The effects suite
// judges the shallower goldens on the drawing alone.
TEST(CapturedFrames, TheZoomMatchesTheDeepestGoldenAtItsExactTime)
{
    ReleaseFolder release;
    ScratchFolder out;
    // 4.9 * 7 = 34.3, and the started frame counts, which makes 35.
    const std::string frames = Capture(out, release.Path(), 7, "4.9");
    ASSERT_EQ(CapturedFrameCount(frames), 35);
    EXPECT_EQ(CompareWithGolden(Cut(CapturedFrame(frames, 33), ZOOM),
                                std::string(FIXTURE_DIR) + "/effects/mandelbrot-t100.png"),
              "");
    EXPECT_FALSE(Same(Cut(CapturedFrame(frames, 1), ZOOM), Cut(CapturedFrame(frames, 0), ZOOM)))
        << "the zoom moves from frame to frame";
}

TEST(CapturedFrames, MissingFilesLeaveTheirPartsEmpty)
{
    // An empty list gives a release with none of its three files. The run must still exit with 0,
    // which Capture checks.
    ReleaseFolder release({});
    ScratchFolder out;
    const std::string frames = Capture(out, release.Path(), 30, "0.1");
    ASSERT_EQ(CapturedFrameCount(frames), 3);
    const RgbImage shown = CapturedFrame(frames, 2);
    int lit = 0;
    int litOutside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const std::uint8_t* p = shown.At(x, y);
            const bool on = (p[0] | p[1] | p[2]) != 0;
            const bool inZoom = x >= ZOOM.x && x < ZOOM.x + ZOOM.w && y >= ZOOM.y && y < ZOOM.y + ZOOM.h;
            const bool inIndicator =
                x >= INDICATOR.x && x < INDICATOR.x + INDICATOR.w && y >= INDICATOR.y && y < INDICATOR.y + INDICATOR.h;
            lit += on && inZoom;
            // Lit pixels of the indicator are counted in neither sum, since it draws without a
            // readme as well.
            litOutside += on && !inZoom && !inIndicator;
        }
    EXPECT_GT(lit, 100) << "the zoom draws";
    EXPECT_EQ(litOutside, 0) << "no picture and no text";

    const Wav sound = ReadWav(out.Path() + "/frames/audio.wav");
    ASSERT_EQ(sound.rate, 44100);
    // 0.1 s at 44100 Hz is 4410 samples for each of two channels.
    ASSERT_EQ(sound.samples.size(), 4410u * 2);
    for (std::int16_t s : sound.samples)
        ASSERT_EQ(s, 0) << "no module: silence";
}

// A UTF-8 readme beside the same readme in Windows-1252, where the Greek and
// Cyrillic lines become question marks and the character no font here has
// (U+4E2D) byte 0x81, which has no character: the frames differ in those two
// lines alone, which show amber letters.
TEST(CapturedFrames, AUtf8ReadmeShowsItsCharacters)
{
    // The literal is split before the "e" because a hex escape takes every hex digit that follows:
    // "\x9Fe" would be read as one escape.
    const std::string utf8 = "Gr\xC3\xBC\xC3\x9F"
                             "e, caf\xC3\xA9\r\n"
                             "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1\r\n"
                             "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n"
                             "\xE4\xB8\xAD\r\n";
    const std::string windows1252 = "Gr\xFC\xDF"
                                    "e, caf\xE9\r\n????????\r\n??????\r\n\x81\r\n";
    std::vector<RgbImage> shown;
    // The order matters below: shown[0] is the UTF-8 page and shown[1] the Windows-1252 one.
    for (const std::string& text : {utf8, windows1252}) {
        ReleaseFolder release({"artwork.png"});
        std::ofstream(release.Path() + "/pelgar2.txt", std::ios::binary) << text;
        ScratchFolder out;
        const std::string frames = Capture(out, release.Path(), 60, "0.02");
        ASSERT_EQ(CapturedFrameCount(frames), 2);
        shown.push_back(CapturedFrame(frames, 0));
    }
    // Lines 2 and 3 of the page: rows 36 to 67 of the text, which starts at y 100.
    const Area changed = {0, TEXT.y + 36, 640, 32};
    EXPECT_TRUE(Same(Cut(shown[0], {0, 0, 640, changed.y}), Cut(shown[1], {0, 0, 640, changed.y})));
    // Row 168, the first below the two lines that may differ.
    const int below = changed.y + changed.h;
    EXPECT_TRUE(Same(Cut(shown[0], {0, below, 640, 480 - below}), Cut(shown[1], {0, below, 640, 480 - below})));
    for (int line = 0; line < 2; ++line) {
        const Area a = {TEXT.x, changed.y + 16 * line, TEXT.w, 16};
        EXPECT_FALSE(Same(Cut(shown[0], a), Cut(shown[1], a))) << "line " << line + 2;
        int amber = 0;
        for (int y = a.y; y < a.y + a.h; ++y)
            for (int x = a.x; x < a.x + a.w; ++x) {
                const std::uint8_t* p = shown[0].At(x, y);
                amber += p[0] == Widen(0xFA >> 3, 5) && p[1] == Widen(0xBA >> 2, 6) && p[2] == Widen(0x0E >> 3, 5);
            }
        // The letters are looked for in the UTF-8 frame alone; a blank line would also differ from
        // question marks, so the difference by itself is not enough.
        EXPECT_GT(amber, 20) << "line " << line + 2;
    }
}

TEST(CapturedFrames, BrokenFilesNeverStopTheCapture)
{
    ReleaseFolder release;
    {
        // The inner block closes the stream, so that the whole file is on disk before the capture
        // reads it.
        std::ofstream text(release.Path() + "/pelgar2.txt", std::ios::binary | std::ios::trunc);
        std::uint32_t x = 12345;
        for (int i = 0; i < 1 << 20; ++i) {
            // Unsigned arithmetic wraps at 2^32, and the fixed seed gives the same megabyte on
            // each run. The top byte is used because the low bits of such a generator repeat after
            // short periods.
            x = x * 1664525u + 1013904223u;
            text.put(static_cast<char>(x >> 24));
        }
    }
    for (const char* name : {"artwork.png", "chiptune2.it"}) {
        const std::string path = release.Path() + "/" + name;
        // Half the file keeps its valid start, so a reader gets past the header before the data
        // runs out.
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    }
    ScratchFolder out;
    const std::string frames = Capture(out, release.Path(), 30, "0.1");
    ASSERT_EQ(CapturedFrameCount(frames), 3);
    const RgbImage shown = CapturedFrame(frames, 0);
    // This is the corner where the first test finds the artwork with nothing over it; here it must
    // be wholly black.
    EXPECT_TRUE(Same(Cut(shown, {130, 0, 510, 98}), RgbImage{510, 98, std::vector<std::uint8_t>(510 * 98 * 3, 0)}))
        << "a cut-off picture is not shown";
    int green = 0;
    for (int y = INDICATOR.y; y < INDICATOR.y + INDICATOR.h; ++y)
        for (int x = INDICATOR.x; x < INDICATOR.x + INDICATOR.w; ++x)
            green += shown.At(x, y)[1] >= 200;
    EXPECT_GT(green, 20) << "the indicator still draws";
}

}  // namespace
