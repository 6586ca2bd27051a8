/*
 * Checks when the display object starts, what it gives back when destroyed, and which pixels reach
 * the screen. The start tests build VorGFX themselves under different conditions, while the later
 * ones use the fixture's 640 x 480 object. Shown pixels are checked through files: SavedFrames has
 * SDL's dummy video driver save its frames to a temporary directory, ReadBmp decodes them, and
 * ExpectShows compares them with 16-bit pixels copied from the back buffer. SavedFrames therefore
 * has to exist before the flip under test.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "gfx_fixture.h"
#include "testing/display_fault.h"

namespace {

namespace fs = std::filesystem;

TEST(DisplayStart, ThrowsWithoutAWindow)
{
    EXPECT_THROW(VorGFX(640, 480, 16, 1, 2), DDInitException);

    // Nor once the window has gone again.
    {
        // Destroyed at the closing brace, so the next start finds no window again.
        TestWindow window;
    }
    EXPECT_THROW(VorGFX(640, 480, 16, 1, 2), DDInitException);
}

TEST(DisplayStart, ThrowsForAnyDepthButSixteen)
{
    TestWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    for (BYTE bpp : {8, 15, 24, 32}) {
        // The cast prints the depth as a number; a BYTE would go out as a character.
        EXPECT_THROW(VorGFX(640, 480, bpp, 1, 2), DDInitException) << int(bpp);
    }
}

TEST(DisplayStart, FaultHookFailsStartUntilCleared)
{
    TestWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    FailDisplayStartForTesting(true);
    EXPECT_THROW(VorGFX(640, 480, 16, 1, 2), DDInitException);
    // The second attempt shows that the fault stays set until it is cleared and is not used up by
    // one failed start.
    EXPECT_THROW(VorGFX(640, 480, 16, 1, 2), DDInitException);
    FailDisplayStartForTesting(false);
    EXPECT_NO_THROW(VorGFX(640, 480, 16, 1, 2));
}

// Leaves surfaces alive on purpose: the destructor must free them (the
// sanitizer build reports a leak otherwise) and give the window back, so a
// second object can start on it.
TEST(DisplayStart, DestructorReleasesSurfacesAndTheDisplay)
{
    TestWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    for (int round = 0; round < 2; ++round) {
        VorGFX gfx(640, 480, 16, 1, 2);
        for (int i = 0; i < 3; ++i) {
            IDirectDrawSurface7* surface = nullptr;
            ASSERT_EQ(gfx.CreateSurface(64, 32, &surface), 0);
            gfx.ClearSurf(0xFFFF, surface);
        }
        gfx.Flip();
    }
}

using DisplayTest = GfxTest;

TEST_F(DisplayTest, ReportsTheModeAndAZeroedBackBuffer)
{
    EXPECT_EQ(m_gfx->GetScreenX(), 640);
    EXPECT_EQ(m_gfx->GetScreenY(), 480);
    EXPECT_EQ(m_gfx->GetBpp(), 16);
    ASSERT_NE(m_gfx->BackBuffer, nullptr);
    m_gfx->Lock(m_gfx->BackBuffer);
    EXPECT_EQ(m_gfx->LockedPitch, 1280);
    m_gfx->UnLock(m_gfx->BackBuffer);
    EXPECT_EQ(Pixels(m_gfx->BackBuffer, 640, 480), std::vector<std::uint16_t>(640 * 480, 0));
}

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;  // top row first

    const std::uint8_t* At(int x, int y) const { return &bgr[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// Reads a little-endian number from its highest byte down: the bytes 80 02 00 00 give 0x280, or
// 640. The range is not checked here, so the caller must know that at + bytes lies within b.
std::uint32_t Little(const std::vector<unsigned char>& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = v << 8 | b[at + i];
    }
    return v;
}

// The uncompressed 24- or 32-bit BMP that SDL's dummy driver saves.
Bitmap ReadBmp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Bitmap bmp;
    // 54 bytes are the 14-byte file header and the 40-byte info header, which hold every field
    // read below. A file that is refused gives an empty Bitmap, whose width of 0 then fails in
    // ExpectShows.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        return bmp;
    }
    const std::size_t offset = Little(b, 10, 4);
    const int width = static_cast<std::int32_t>(Little(b, 18, 4));
    // The height is signed: a negative one means that the rows are stored top first.
    const int rawHeight = static_cast<std::int32_t>(Little(b, 22, 4));
    const int bytesPerPixel = static_cast<int>(Little(b, 28, 2)) / 8;
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    // BMP rows are padded to a multiple of four bytes. Five pixels of 3 bytes take 15 bytes and
    // are stored in 16; 640 pixels of 4 bytes need no padding.
    const std::size_t stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3) & ~std::size_t{3};
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || width <= 0 || b.size() < offset + stride * height) {
        return bmp;
    }
    bmp.width = width;
    bmp.height = height;
    for (int y = 0; y < height; ++y) {
        // With a positive height the bottom row is stored first, so in a 480-row file row 0 is
        // read from stored row 479.
        const std::size_t row = offset + stride * (rawHeight < 0 ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &b[row + static_cast<std::size_t>(x) * bytesPerPixel];
            // The first three bytes are blue, green and red; the fourth byte of a 32-bit pixel is
            // left out.
            bmp.bgr.insert(bmp.bgr.end(), p, p + 3);
        }
    }
    return bmp;
}

// Frames the dummy video driver shows, saved as files while this lives.
class SavedFrames {
public:
    SavedFrames()
    {
        std::string pattern = (fs::temp_directory_path() / "gfx_frames_XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real directory name
        // afterwards.
        if (mkdtemp(pattern.data())) {
            m_dir = pattern;
        }
        m_previous = fs::current_path();
        // The driver writes into the current directory. That directory and the environment
        // variable belong to the whole process, so the destructor has to undo both.
        fs::current_path(m_dir);
        setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
    }
    ~SavedFrames()
    {
        unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
        // Leaves the temporary directory before it is deleted, so the process does not stay in one
        // that is gone.
        fs::current_path(m_previous);
        fs::remove_all(m_dir);
    }

    // The frames saved so far, oldest first.
    std::vector<Bitmap> Frames() const
    {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            names.push_back(entry.path());
        }
        // A directory is listed in no particular order, so the names are sorted to put the frames
        // in the order they were shown.
        std::sort(names.begin(), names.end());
        std::vector<Bitmap> frames;
        for (const fs::path& name : names) {
            frames.push_back(ReadBmp(name));
        }
        return frames;
    }

private:
    fs::path m_dir;
    fs::path m_previous;
};

std::uint16_t Pattern(int x, int y)
{
    // The value changes from pixel to pixel along both axes, wrapping to 16 bits, so shifted or
    // flipped rows are noticed: (1, 0) is 97, (0, 1) is 1031 and (1, 1) is 1129.
    return static_cast<std::uint16_t>(x * 97 + y * 1031 + (x * y) % 7);
}

// A shown pixel keeps at least the bits of each 5- or 6-bit field, whatever
// the window's own format widens them to.
void ExpectShows(const Bitmap& frame, const std::vector<std::uint16_t>& pixels)
{
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const std::uint16_t v = pixels[y * 640 + x];
            const std::uint8_t* bgr = frame.At(x, y);
            // Red is the top five bits of the 16-bit pixel, green the middle six and blue the low
            // five. Shifting the shown bytes down drops the bits that widening added.
            if ((bgr[2] >> 3) != (v >> 11) || (bgr[1] >> 2) != ((v >> 5) & 63) || (bgr[0] >> 3) != (v & 31)) {
                // Only the first three wrong pixels are described, so a wholly wrong frame does
                // not print 307200 messages; the count is still checked at the end.
                if (wrong++ < 3) {
                    ADD_FAILURE() << "at " << x << "," << y << ": shows " << int(bgr[2]) << "," << int(bgr[1]) << ","
                                  << int(bgr[0]) << " for " << std::hex << v;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(DisplayTest, FlipShowsTheBackBufferAndMovesShowItAgain)
{
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            SetPixel(m_gfx->BackBuffer, x, y, Pattern(x, y));
        }
    }
    // Copied now because the back buffer is overwritten after the flip, before the frames are
    // compared.
    const std::vector<std::uint16_t> flipped = Pixels(m_gfx->BackBuffer, 640, 480);

    SavedFrames saved;
    m_gfx->Flip();
    // Drawing after the flip is not shown until the next flip, not even by a move.
    m_gfx->ClearSurf(0xFFFF, m_gfx->BackBuffer);
    m_gfx->WindowMoved();
    const std::vector<Bitmap> frames = saved.Frames();
    // One frame from the flip and one from the move. The clear in between must not add a third.
    ASSERT_EQ(frames.size(), 2u);
    ExpectShows(frames[0], flipped);
    ExpectShows(frames[1], flipped);
    // The back buffer keeps what was drawn into it.
    EXPECT_EQ(PixelAt(m_gfx->BackBuffer, 10, 10), 0xFFFF);
}

}  // namespace
