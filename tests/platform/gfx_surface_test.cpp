/*
 * Checks the life of a surface and the rules for using one: creation within size limits, release,
 * clearing, locking and device contexts. Refused calls are tested for their result and for leaving
 * things intact, such as the back buffer after an attempt to release it. Locking has the most
 * state, because LockedMem and LockedPitch are single fields shared by all surfaces and describe
 * the latest lock.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "gfx_fixture.h"

namespace {

using SurfaceTest = GfxTest;

TEST_F(SurfaceTest, NewSurfaceIsZeroedWithTwoBytesPerPixel)
{
    IDirectDrawSurface7* surface = MakeSurface(37, 5);
    m_gfx->Lock(surface);
    EXPECT_NE(m_gfx->LockedMem, nullptr);
    // 37 pixels of two bytes give 74, which is not a multiple of four, so rows are not padded to
    // four bytes.
    EXPECT_EQ(m_gfx->LockedPitch, 74);
    m_gfx->UnLock(surface);
    EXPECT_EQ(Pixels(surface, 37, 5), std::vector<std::uint16_t>(37 * 5, 0));
}

TEST_F(SurfaceTest, RefusesZeroAndOversizedSides)
{
    const struct {
        // 16384 is the largest side accepted, and one bad side is enough for a refusal, whichever
        // it is.
        WORD width, height;
    } refused[] = {{0, 1}, {1, 0}, {0, 0}, {16385, 1}, {1, 16385}, {65535, 65535}};
    for (const auto& size : refused) {
        // Starts out non-null, so a refused call that left the pointer alone would be noticed.
        IDirectDrawSurface7* surface = m_gfx->BackBuffer;  // must be overwritten
        EXPECT_EQ(m_gfx->CreateSurface(size.width, size.height, &surface), -1) << size.width << "x" << size.height;
        EXPECT_EQ(surface, nullptr) << size.width << "x" << size.height;
    }
    IDirectDrawSurface7* largest = nullptr;
    EXPECT_EQ(m_gfx->CreateSurface(16384, 1, &largest), 0);
    EXPECT_NE(largest, nullptr);
}

TEST_F(SurfaceTest, ReleaseAcceptsOnlyLiveSurfacesOfItsOwn)
{
    IDirectDrawSurface7* surface = MakeSurface(4, 4);
    EXPECT_EQ(m_gfx->ReleaseSurface(surface), 0);
    // The pointer is stale by now, and a second release must be refused with -1 instead of freeing
    // the surface again.
    EXPECT_EQ(m_gfx->ReleaseSurface(surface), -1);
    EXPECT_EQ(m_gfx->ReleaseSurface(nullptr), -1);
    EXPECT_EQ(m_gfx->ReleaseSurface(m_gfx->BackBuffer), -1);
    // The back buffer is still usable after the refused release.
    m_gfx->ClearSurf(0x1234, m_gfx->BackBuffer);
    EXPECT_EQ(PixelAt(m_gfx->BackBuffer, 639, 479), 0x1234);
}

TEST_F(SurfaceTest, ClearSurfUsesTheLowSixteenBits)
{
    IDirectDrawSurface7* surface = MakeSurface(9, 3);
    m_gfx->ClearSurf(0xDEADBEEF, surface);
    EXPECT_EQ(Pixels(surface, 9, 3), std::vector<std::uint16_t>(9 * 3, 0xBEEF));
    m_gfx->ClearSurf(0, nullptr);
}

TEST_F(SurfaceTest, LockDescribesTheSurfaceLockedLast)
{
    IDirectDrawSurface7* a = MakeSurface(3, 2);
    IDirectDrawSurface7* b = MakeSurface(5, 2);
    IDirectDrawSurface7* c = MakeSurface(7, 2);
    m_gfx->ClearSurf(0xAAAA, a);
    m_gfx->ClearSurf(0xBBBB, b);
    m_gfx->ClearSurf(0xCCCC, c);

    m_gfx->Lock(a);
    // Each address is saved before the next Lock replaces LockedMem; the saved one stays good
    // until its own surface is unlocked.
    BYTE* memA = m_gfx->LockedMem;
    m_gfx->Lock(b);
    BYTE* memB = m_gfx->LockedMem;
    m_gfx->Lock(c);
    EXPECT_EQ(m_gfx->LockedPitch, 14);
    std::uint16_t first;
    std::memcpy(&first, m_gfx->LockedMem, 2);
    EXPECT_EQ(first, 0xCCCC);
    // All three stay open at once: writes through the older addresses land.
    const std::uint16_t one = 1;
    // Two bytes in is pixel (1, 0) of a.
    std::memcpy(memA + 2, &one, 2);
    // Rows of b are 5 * 2 = 10 bytes long, so 10 + 8 is pixel (4, 1), its last one.
    std::memcpy(memB + 10 + 8, &one, 2);
    m_gfx->UnLock(c);
    m_gfx->UnLock(b);
    m_gfx->UnLock(a);
    EXPECT_EQ(PixelAt(a, 1, 0), 1);
    EXPECT_EQ(PixelAt(b, 4, 1), 1);

    // Locking null resets both fields, so the address of an earlier surface does not linger in
    // them.
    m_gfx->Lock(nullptr);
    EXPECT_EQ(m_gfx->LockedMem, nullptr);
    EXPECT_EQ(m_gfx->LockedPitch, 0);
    m_gfx->UnLock(nullptr);
}

// DirectDraw refuses these; the debug build stops at the first one, so a
// program that works here does not break on Windows.
TEST_F(SurfaceTest, LockRulesAreAssertedInTheDebugBuild)
{
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out of this build";
#else
    // The threadsafe style runs the test binary afresh for each death check instead of going on
    // from a fork, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    IDirectDrawSurface7* a = MakeSurface(4, 4);
    IDirectDrawSurface7* b = MakeSurface(4, 4);
    IDirectDrawSurface7* c = MakeSurface(4, 4);
    IDirectDrawSurface7* d = MakeSurface(4, 4);
    EXPECT_DEATH(m_gfx->UnLock(a), "not locked");
    // A death check runs its statement in a child process, so the failed calls here change nothing
    // in this one: a is still locked exactly once when it is unlocked at the end.
    m_gfx->Lock(a);
    EXPECT_DEATH(m_gfx->Lock(a), "locked twice");
    EXPECT_DEATH(m_gfx->Blt(b, a), "locked surface is blitted");
    EXPECT_DEATH(m_gfx->ClearSurf(0, a), "locked surface is cleared");
    EXPECT_DEATH(m_gfx->GetDC(a), "locked surface");
    EXPECT_DEATH(m_gfx->ReleaseSurface(a), "locked surface is released");
    m_gfx->Lock(b);
    m_gfx->Lock(c);
    // With a, b and c open, a fourth lock is one too many. The same surface locks without trouble
    // below, once the others are closed, so the limit is on locks held at one time.
    EXPECT_DEATH(m_gfx->Lock(d), "more than three");
    m_gfx->UnLock(c);
    m_gfx->UnLock(b);
    m_gfx->UnLock(a);
    m_gfx->Lock(d);
    m_gfx->UnLock(d);
#endif
}

TEST_F(SurfaceTest, DeviceContextOnlyForASurface)
{
    IDirectDrawSurface7* surface = MakeSurface(8, 8);
    HDC dc = m_gfx->GetDC(surface);
    EXPECT_NE(dc, nullptr);
    m_gfx->ReleaseDC(surface, dc);
    // A null surface gives a null context, and releasing that null pair must simply return.
    EXPECT_EQ(m_gfx->GetDC(nullptr), nullptr);
    m_gfx->ReleaseDC(nullptr, nullptr);
}

}  // namespace
