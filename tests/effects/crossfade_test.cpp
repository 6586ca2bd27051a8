/*
 * Checks CrossFade on whole TEXT_W by TEXT_H surfaces of 16-bit pixels. The fixture makes one
 * target and two sources for each test; its Blend helper writes both sources, runs the fade and
 * reads the target back. The weight is the share of the second source, so 0 gives the first and 1
 * the second. The tests cover these ends, truncation, black pixels, equal sources and missing
 * surfaces.
 */
#include <random>

#include <gtest/gtest.h>

#include "crossfade.h"
#include "headless_display_test.h"

namespace {

const int PIXELS = TEXT_W * TEXT_H;

// The 16-bit pixel PutPixel16 makes of 8-bit channels: each cut to its field.
WORD Cut(int r, int g, int b)
{
    return static_cast<WORD>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

class CrossFadeTest : public HeadlessDisplayTest {
protected:
    void SetUp() override
    {
        HeadlessDisplayTest::SetUp();
        m_dst = MakeSurface(TEXT_W, TEXT_H);
        m_from = MakeSurface(TEXT_W, TEXT_H);
        m_to = MakeSurface(TEXT_W, TEXT_H);
        // A fatal failure in SetUp keeps the test body from running with a null surface.
        ASSERT_TRUE(m_dst && m_from && m_to);
        // Whatever dst held before must not show through.
        g_gfx->ClearSurf(0xFFFF, m_dst);
    }

    std::vector<WORD> Blend(const std::vector<WORD>& from, const std::vector<WORD>& to, double weight)
    {
        WritePixels(m_from, TEXT_W, TEXT_H, from);
        WritePixels(m_to, TEXT_W, TEXT_H, to);
        CrossFade(m_dst, m_from, m_to, weight);
        return ReadPixels(m_dst, TEXT_W, TEXT_H);
    }

    IDirectDrawSurface7* m_dst = nullptr;
    IDirectDrawSurface7* m_from = nullptr;
    IDirectDrawSurface7* m_to = nullptr;
};

// Text-like sources: about half the pixels black, the rest any colour.
std::vector<WORD> RandomPage(unsigned seed)
{
    // A fixed seed gives the same page on each run, so a failure can be repeated.
    std::mt19937 rng(seed);
    std::vector<WORD> pixels(PIXELS);
    for (WORD& p : pixels)
        p = (rng() & 1) ? static_cast<WORD>(rng()) : 0;
    return pixels;
}

TEST_F(CrossFadeTest, EndWeightsGiveTheSourcesPixelForPixel)
{
    const std::vector<WORD> from = RandomPage(1);
    const std::vector<WORD> to = RandomPage(2);
    EXPECT_EQ(Blend(from, to, 0.0), from);
    EXPECT_EQ(Blend(from, to, 1.0), to);
    // The sources are read back as well, since a fade must leave them as they were.
    EXPECT_EQ(ReadPixels(m_from, TEXT_W, TEXT_H), from);
    EXPECT_EQ(ReadPixels(m_to, TEXT_W, TEXT_H), to);
}

TEST_F(CrossFadeTest, ChannelsAreTruncatedTowardZero)
{
    // Values chosen so that truncation, rounding and flooring land in
    // different 5- or 6-bit fields.
    struct Case {
        double weight;
        int to[3];
        int from[3];
        WORD expected;
    };
    // These equal 1 - count * 0.1f for counts 5 and 10. As 0.1f is slightly more than 0.1, the
    // first falls just short of a half and the second just below zero.
    const double fadeSix = 0.4999999925494194;
    const double firstFade = -1.0 / 67108864.0;  // -2^-26
    // In the first case 127.5 truncates to 127, red field 15, where rounding gives 128 and field
    // 16. With fadeSix, red 24 over 8 gives 15.9999999, so 15 and not 16. With firstFade, 255 over
    // 0 gives a tiny negative that must become 0; flooring gives -1, whose low 8 bits are 255.
    const Case cases[] = {
        {0.5, {255, 255, 255}, {0, 0, 0}, Cut(127, 127, 127)}, {0.5, {0, 0, 255}, {0, 255, 0}, Cut(0, 127, 127)},
        {fadeSix, {24, 12, 24}, {8, 4, 8}, Cut(15, 7, 15)},    {firstFade, {255, 255, 255}, {0, 0, 0}, 0},
        {firstFade, {16, 8, 255}, {8, 4, 0}, Cut(7, 3, 0)},    {firstFade, {16, 4, 16}, {24, 4, 24}, Cut(24, 4, 24)},
    };
    for (const Case& c : cases) {
        std::vector<WORD> from(PIXELS, 0), to(PIXELS, 0);
        // The last pixel of the area, to see that the whole area is covered.
        from.back() = Cut(c.from[0], c.from[1], c.from[2]);
        to.back() = Cut(c.to[0], c.to[1], c.to[2]);
        const std::vector<WORD> dst = Blend(from, to, c.weight);
        EXPECT_EQ(dst.back(), c.expected) << "weight " << c.weight << ", to red " << c.to[0];
    }
}

TEST_F(CrossFadeTest, BlackInBothStaysBlack)
{
    std::vector<WORD> from = RandomPage(3);
    std::vector<WORD> to = RandomPage(4);
    // Only each third pixel is forced black in both pages, so its neighbours keep their random
    // values and any spill from them would show.
    for (size_t i = 0; i < from.size(); i += 3)
        from[i] = to[i] = 0;
    const std::vector<WORD> dst = Blend(from, to, 0.5);
    for (size_t i = 0; i < dst.size(); i += 3)
        ASSERT_EQ(dst[i], 0) << i;
}

TEST_F(CrossFadeTest, EqualSourcesComeOutUnchangedAtEveryFadeWeight)
{
    std::vector<WORD> page(PIXELS);
    for (int i = 0; i < PIXELS; i++)
        page[i] = static_cast<WORD>(i);
    for (int count = 10; count >= 0; count--) {
        // Runs from -2^-26 at count 10 to exactly 1 at count 0. A channel of 8 that came out a
        // hair lower would truncate to 7 and drop to the field below.
        const double weight = 1.0f - static_cast<double>(count) * static_cast<double>(0.1f);
        ASSERT_EQ(Blend(page, page, weight), page) << "weight " << weight;
    }
}

TEST_F(CrossFadeTest, SurfaceThatCannotBeLockedStopsTheBlend)
{
    const std::vector<WORD> page = RandomPage(5);
    WritePixels(m_to, TEXT_W, TEXT_H, page);
    CrossFade(m_dst, nullptr, m_to, 0.5);
    // The target started as 0xFFFF, so zeros show that it is cleared to black even though nothing
    // is blended.
    EXPECT_EQ(ReadPixels(m_dst, TEXT_W, TEXT_H), std::vector<WORD>(PIXELS, 0));
    EXPECT_EQ(ReadPixels(m_to, TEXT_W, TEXT_H), page);

    WritePixels(m_from, TEXT_W, TEXT_H, page);
    // The target and the second source are left out in turn, and the first source must keep its
    // pixels both times.
    CrossFade(nullptr, m_from, m_to, 0.5);
    CrossFade(m_dst, m_from, nullptr, 0.5);
    EXPECT_EQ(ReadPixels(m_from, TEXT_W, TEXT_H), page);
    // All locks were given back: a full blend still works.
    CrossFade(m_dst, m_from, m_to, 1.0);
    EXPECT_EQ(ReadPixels(m_dst, TEXT_W, TEXT_H), page);
}

}  // namespace
