/*
 * Checks blits by comparing the whole destination with a model worked out pixel by pixel. The
 * fixture fills a 4 x 3 source with a different value in each pixel and clears an 8 x 6
 * destination to a value the source does not hold, so a shifted, missing or extra pixel shows.
 * Expected derives the result from the rectangle and a predicate for the hidden values. Tests that
 * loop over cases clear the destination each time, since a blit leaves the pixels it does not
 * cover.
 */
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "gfx_fixture.h"

namespace {

constexpr int SRC_W = 4, SRC_H = 3;
constexpr int DST_W = 8, DST_H = 6;
constexpr std::uint16_t BACKGROUND = 0xEEEE;
// The extremes of LONG. In a rectangle from NEAR to FAR, right minus left does not fit in a LONG,
// so clipping must not depend on that difference.
constexpr LONG FAR = std::numeric_limits<LONG>::max();
constexpr LONG NEAR = std::numeric_limits<LONG>::min();

std::uint16_t SourceValue(int x, int y)
{
    // The row is in the second hex digit and the column in the last, so a wrong value tells where
    // it came from: (3, 2) gives 0x123.
    return static_cast<std::uint16_t>(0x100 + y * 16 + x);
}

// What a blit of the numbered source into rect must leave, pixel by pixel;
// skip says which source values the key hides.
template <typename Skip>
std::vector<std::uint16_t> Expected(const RECT& r, Skip skip)
{
    std::vector<std::uint16_t> out(DST_W * DST_H, BACKGROUND);
    for (int y = 0; y < DST_H; ++y) {
        for (int x = 0; x < DST_W; ++x) {
            // Computed in a wider type because 0 - NEAR is one more than the largest LONG. For the
            // rectangle {-2, -1, 2, 2}, destination (0, 0) maps to source (2, 1), value 0x112: the
            // part beyond the left and top edges is cut off, not moved inside.
            const long long sx = static_cast<long long>(x) - r.left;
            const long long sy = static_cast<long long>(y) - r.top;
            const bool inRect = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            // The rectangle test already rules out negative source coordinates. The upper limits
            // leave the background where the rectangle is larger than the source, as nothing is
            // stretched.
            if (inRect && sx < SRC_W && sy < SRC_H) {
                const std::uint16_t v = SourceValue(static_cast<int>(sx), static_cast<int>(sy));
                if (!skip(v)) {
                    out[y * DST_W + x] = v;
                }
            }
        }
    }
    return out;
}

class BlitTest : public GfxTest {
protected:
    void SetUp() override
    {
        // The base must run first, because MakeSurface needs the graphics object it creates.
        GfxTest::SetUp();
        m_source = MakeSurface(SRC_W, SRC_H);
        m_dest = MakeSurface(DST_W, DST_H);
        for (int y = 0; y < SRC_H; ++y) {
            for (int x = 0; x < SRC_W; ++x) {
                SetPixel(m_source, x, y, SourceValue(x, y));
            }
        }
        m_gfx->ClearSurf(BACKGROUND, m_dest);
    }

    std::vector<std::uint16_t> Dest() { return Pixels(m_dest, DST_W, DST_H); }

    IDirectDrawSurface7* m_source = nullptr;
    IDirectDrawSurface7* m_dest = nullptr;
};

struct RectCase {
    const char* name;
    RECT rect;
};

// Sides are left, top, right, bottom, with right and bottom exclusive, so {7, 5, 8, 6} is one
// pixel and receives source (0, 0). The empty and inverted rows must change nothing, and so must
// the one from NEAR, whose source lies wholly off the top left.
const RectCase RECT_CASES[] = {
    {"inside", {2, 1, 6, 4}},
    {"rect larger than source", {1, 1, 8, 6}},
    {"rect cuts source", {1, 2, 3, 3}},
    {"off right and bottom", {6, 4, 10, 7}},
    {"negative left and top", {-2, -1, 2, 2}},
    {"negative, cut by rect", {-1, -2, 1, 0}},
    {"bottom-right corner pixel", {7, 5, 8, 6}},
    {"entirely off right", {8, 0, 12, 3}},
    {"entirely off top", {0, -3, 4, 0}},
    {"entirely off left", {-4, 0, 0, 3}},
    {"empty", {3, 3, 3, 5}},
    {"inverted", {5, 4, 2, 1}},
    {"whole int range", {0, 0, FAR, FAR}},
    {"from far negative", {NEAR, NEAR, FAR, FAR}},
    {"far positive", {FAR - 1, FAR - 1, FAR, FAR}},
};

TEST_F(BlitTest, RectBlitClipsToRectSourceAndDestination)
{
    for (const RectCase& c : RECT_CASES) {
        m_gfx->ClearSurf(BACKGROUND, m_dest);
        m_gfx->Blt(c.rect, m_dest, m_source);
        EXPECT_EQ(Dest(), Expected(c.rect, [](std::uint16_t) { return false; })) << c.name;
    }
}

TEST_F(BlitTest, KeyedBlitClipsTheSameWay)
{
    // Hides the two middle pixels of the source's second row, so every clipped case that shows
    // them must leave background there.
    m_gfx->SetColorKey(0x111, 0x112, m_source);
    for (const RectCase& c : RECT_CASES) {
        m_gfx->ClearSurf(BACKGROUND, m_dest);
        m_gfx->BltKey(c.rect, m_dest, m_source);
        EXPECT_EQ(Dest(), Expected(c.rect, [](std::uint16_t v) { return v == 0x111 || v == 0x112; })) << c.name;
    }
}

TEST_F(BlitTest, KeyRangeIncludesBothEnds)
{
    struct Case {
        DWORD low, high;
    };
    // Source values run 0x100..0x103, 0x110..0x113, 0x120..0x123.
    const Case cases[] = {{0x101, 0x101}, {0x102, 0x111},  {0x100, 0x123},
                          {0x0FF, 0x0FF}, {0x124, 0xFFFF}, {0x113, 0x110}};
    const RECT whole = m_gfx->Rect(0, 0, DST_W, DST_H);
    for (const Case& c : cases) {
        m_gfx->SetColorKey(c.low, c.high, m_source);
        m_gfx->ClearSurf(BACKGROUND, m_dest);
        m_gfx->BltKey(whole, m_dest, m_source);
        EXPECT_EQ(Dest(), Expected(whole, [&](std::uint16_t v) { return v >= c.low && v <= c.high; }))
            << std::hex << c.low << ".." << c.high;
    }
}

TEST_F(BlitTest, UnkeyedSourceCopiesEveryPixel)
{
    // No key has been set on this source, so its zeros must be copied: an absent key is not the
    // same as a key of 0.
    m_gfx->ClearSurf(0, m_source);
    m_gfx->BltKey(m_gfx->Rect(0, 0, DST_W, DST_H), m_dest, m_source);
    for (int y = 0; y < DST_H; ++y) {
        for (int x = 0; x < DST_W; ++x) {
            EXPECT_EQ(PixelAt(m_dest, x, y), x < SRC_W && y < SRC_H ? 0 : BACKGROUND) << x << "," << y;
        }
    }
}

TEST_F(BlitTest, PlainBlitIgnoresTheKey)
{
    // This key covers every source value, so a blit that heeded it would copy nothing at all.
    m_gfx->SetColorKey(0x100, 0x123, m_source);
    const RECT rect = m_gfx->Rect(1, 1, DST_W, DST_H);
    m_gfx->Blt(rect, m_dest, m_source);
    EXPECT_EQ(Dest(), Expected(rect, [](std::uint16_t) { return false; }));
}

TEST_F(BlitTest, WholeBlitLandsTopLeftClippedToDestination)
{
    m_gfx->Blt(m_dest, m_source);
    EXPECT_EQ(Dest(), Expected(m_gfx->Rect(0, 0, DST_W, DST_H), [](std::uint16_t) { return false; }));

    // A larger source is cut at the destination's edges.
    m_gfx->ClearSurf(0x0F0F, m_dest);
    // The roles are swapped: the 8 x 6 surface is now copied into the 4 x 3 one, whose every pixel
    // must be replaced.
    m_gfx->Blt(m_source, m_dest);
    for (int y = 0; y < SRC_H; ++y) {
        for (int x = 0; x < SRC_W; ++x) {
            EXPECT_EQ(PixelAt(m_source, x, y), 0x0F0F) << x << "," << y;
        }
    }
}

TEST_F(BlitTest, OverlappingCopyWithinOneSurfaceReadsTheOriginal)
{
    for (const bool keyed : {false, true}) {
        IDirectDrawSurface7* surface = MakeSurface(DST_W, DST_H);
        for (int y = 0; y < DST_H; ++y) {
            for (int x = 0; x < DST_W; ++x) {
                SetPixel(surface, x, y, static_cast<std::uint16_t>(y * DST_W + x));
            }
        }
        // The copy moves one right and two down, so it writes over rows it has yet to read. Pixel
        // (2, 4) must get the original (1, 2), which is 17; a plain top-down copy would already
        // have put the 0 from (0, 0) there.
        const RECT rect = m_gfx->Rect(1, 2, DST_W, DST_H);
        if (keyed) {
            // The pixels run from 0 to 47, so this key hides none of them and both paths must give
            // the same picture.
            m_gfx->SetColorKey(0xFFFF, 0xFFFF, surface);
            m_gfx->BltKey(rect, surface, surface);
        } else {
            m_gfx->Blt(rect, surface, surface);
        }
        for (int y = 0; y < DST_H; ++y) {
            for (int x = 0; x < DST_W; ++x) {
                const int expected = x >= 1 && y >= 2 ? (y - 2) * DST_W + (x - 1) : y * DST_W + x;
                EXPECT_EQ(PixelAt(surface, x, y), expected) << x << "," << y << (keyed ? " keyed" : "");
            }
        }
    }
}

TEST_F(BlitTest, NullSurfacesAreIgnored)
{
    const RECT rect = m_gfx->Rect(0, 0, DST_W, DST_H);
    m_gfx->Blt(nullptr, m_source);
    m_gfx->Blt(m_dest, nullptr);
    m_gfx->Blt(rect, nullptr, m_source);
    m_gfx->BltKey(rect, m_dest, nullptr);
    m_gfx->SetColorKey(0, 0, nullptr);
    EXPECT_EQ(Dest(), std::vector<std::uint16_t>(DST_W * DST_H, BACKGROUND));
}

TEST_F(BlitTest, RectKeepsItsFourValues)
{
    // Right below left or bottom above top is kept as given; the sides are neither sorted nor
    // clamped.
    const RECT r = m_gfx->Rect(-3, 7, 11, -20);
    EXPECT_EQ(r.left, -3);
    EXPECT_EQ(r.top, 7);
    EXPECT_EQ(r.right, 11);
    EXPECT_EQ(r.bottom, -20);
}

}  // namespace
