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
#include "saved_frames.h"
#include "testing/display_choice.h"

namespace {

namespace fs = std::filesystem;

TEST(DisplayStart, ThrowsWithoutAWindow)
{
    EXPECT_THROW(VorGFX(640, 480, 16, 1, 2), DDInitException);

    // Nor once the window has gone again.
    {
        TestWindow window;
    }
    EXPECT_THROW(VorGFX(640, 480, 16, 1, 2), DDInitException);
}

TEST(DisplayStart, ThrowsForAnyDepthButSixteen)
{
    TestWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    for (BYTE bpp : {8, 15, 24, 32}) {
        EXPECT_THROW(VorGFX(640, 480, bpp, 1, 2), DDInitException) << int(bpp);
    }
}

TEST(DisplayStart, FaultHookFailsStartUntilCleared)
{
    TestWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    UseDisplayForTesting(TestDisplay::Failing);
    EXPECT_THROW(VorGFX(640, 480, 16, 1, 2), DDInitException);
    EXPECT_THROW(VorGFX(640, 480, 16, 1, 2), DDInitException);
    UseDisplayForTesting(TestDisplay::Live);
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

std::uint16_t Pattern(int x, int y)
{
    return static_cast<std::uint16_t>(x * 97 + y * 1031 + (x * y) % 7);
}

// A shown pixel keeps at least the bits of each 5- or 6-bit field, whatever
// the window's own format widens them to.
void ExpectShows(const ShownFrame& frame, const std::vector<std::uint16_t>& pixels)
{
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const std::uint16_t v = pixels[y * 640 + x];
            const std::uint8_t* bgr = frame.At(x, y);
            if ((bgr[2] >> 3) != (v >> 11) || (bgr[1] >> 2) != ((v >> 5) & 63) || (bgr[0] >> 3) != (v & 31)) {
                if (wrong++ < 3) {
                    ADD_FAILURE() << "at " << x << "," << y << ": shows " << int(bgr[2]) << "," << int(bgr[1]) << ","
                                  << int(bgr[0]) << " for " << std::hex << v;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(DisplayTest, AMoveBeforeTheFirstFlipShowsBlack)
{
    m_gfx->ClearSurf(0xFFFF, m_gfx->BackBuffer);
    SavedFrames saved;
    m_gfx->WindowMoved();
    const std::vector<ShownFrame> frames = saved.Frames();
    ASSERT_EQ(frames.size(), 1u);
    ExpectShows(frames[0], std::vector<std::uint16_t>(640 * 480, 0));
}

TEST_F(DisplayTest, FlipShowsTheBackBufferAndMovesShowItAgain)
{
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            SetPixel(m_gfx->BackBuffer, x, y, Pattern(x, y));
        }
    }
    const std::vector<std::uint16_t> flipped = Pixels(m_gfx->BackBuffer, 640, 480);

    SavedFrames saved;
    m_gfx->Flip();
    EXPECT_EQ(Pixels(m_gfx->BackBuffer, 640, 480), flipped) << "the flip left the back buffer as it was";
    // Drawing after the flip is not shown until the next flip, not even by a move.
    m_gfx->ClearSurf(0xFFFF, m_gfx->BackBuffer);
    m_gfx->WindowMoved();
    const std::vector<ShownFrame> frames = saved.Frames();
    ASSERT_EQ(frames.size(), 2u);
    ExpectShows(frames[0], flipped);
    ExpectShows(frames[1], flipped);
    // The back buffer keeps what was drawn into it.
    EXPECT_EQ(PixelAt(m_gfx->BackBuffer, 10, 10), 0xFFFF);
}

}  // namespace
