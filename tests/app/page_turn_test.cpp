/*
 * Drives page turns and fade frames by hand and checks the shared globals after each step. A turn
 * copies the page being left into the fade source and enters the fade state. Each FadeFrame then
 * passes a weight to the recorder and lowers the count, until a pass at count 0 shows the new page
 * and refills the count. Since blends are only recorded, the text layer keeps whatever was last
 * drawn on it.
 */
#include <vector>

#include "crossfade_recorder.h"
#include "demo_fixture.h"

namespace {

// 1.0 - count * 0.1f for count 10 down to 1: each a hair below its tenth.
const double TURN_WEIGHTS[FADE_FRAMES] = {
    -1.4901161193847656e-08, 0.09999998658895493, 0.19999998807907104, 0.29999998956918716, 0.3999999910593033,
    0.4999999925494194,      0.5999999940395355,  0.6999999955296516,  0.7999999970197678,  0.8999999985098839,
};

class PageTurnTest : public DemoTest {};

TEST_F(PageTurnTest, ATurnIsTenBlendedFramesAndOneCleanOne)
{
    RenderFrame();
    NextPage();
    EXPECT_EQ(g_page, 1);
    EXPECT_EQ(g_state, STATE_FADE);
    EXPECT_EQ(g_fadeCount, FADE_FRAMES);
    EXPECT_EQ(PixelAt(g_fadeFrom, 100, 100), PAGE_COLOUR[0]) << "snapshot of the page being left";

    for (int pass = 1; pass <= FADE_FRAMES; ++pass) {
        FadeFrame();
        ASSERT_EQ(g_crossFadeCalls.size(), static_cast<size_t>(pass));
        const CrossFadeCall& call = g_crossFadeCalls.back();
        // The compare is exact: 1.0 - 10 * 0.1 in plain double arithmetic gives 0 on pass 1, not
        // the tiny negative value listed, and would fail.
        EXPECT_EQ(call.weight, TURN_WEIGHTS[pass - 1]) << "pass " << pass;
        EXPECT_EQ(call.dst, g_textLayer);
        EXPECT_EQ(call.from, g_fadeFrom);
        EXPECT_EQ(call.to, g_pages[1]);
        EXPECT_EQ(g_state, STATE_FADE);
        EXPECT_EQ(g_fadeCount, FADE_FRAMES - pass);
    }

    FadeFrame();
    EXPECT_EQ(g_crossFadeCalls.size(), static_cast<size_t>(FADE_FRAMES)) << "the clean frame blends nothing";
    EXPECT_EQ(g_state, STATE_SHOW);
    EXPECT_EQ(g_fadeCount, FADE_FRAMES);
    EXPECT_EQ(PixelAt(g_textLayer, 100, 100), PAGE_COLOUR[1]) << "the clean frame shows the new page";
}

TEST_F(PageTurnTest, TurnsStopAtTheFirstAndLastPage)
{
    g_state = STATE_SHOW;
    // No page has this colour, so a snapshot taken at the bound would overwrite it and show.
    g_gfx->ClearSurf(0x7777, g_fadeFrom);
    PrevPage();
    EXPECT_EQ(g_page, 0);
    EXPECT_EQ(g_state, STATE_SHOW);
    EXPECT_EQ(PixelAt(g_fadeFrom, 0, 0), 0x7777u) << "no snapshot at the bound";

    g_page = 2;
    NextPage();
    EXPECT_EQ(g_page, 2);
    EXPECT_EQ(g_state, STATE_SHOW);
    EXPECT_EQ(PixelAt(g_fadeFrom, 0, 0), 0x7777u);
}

TEST_F(PageTurnTest, ATurnDuringAFadeRestartsFromTheCleanPageAndAddsNoFrames)
{
    NextPage();
    for (int i = 0; i < 4; ++i)
        FadeFrame();
    // Four passes have brought the count from 10 to 6. The layer gets a colour of its own so that
    // a snapshot taken from it would read 0x5555 instead of page 1's 0x2222.
    g_gfx->ClearSurf(0x5555, g_textLayer);
    PrevPage();
    EXPECT_EQ(g_page, 0);
    EXPECT_EQ(g_fadeCount, FADE_FRAMES - 4) << "the count runs on";
    EXPECT_EQ(PixelAt(g_fadeFrom, 0, 0), PAGE_COLOUR[1]) << "snapshot from the page surface, not the text layer";

    int passes = 0;
    while (g_state == STATE_FADE) {
        FadeFrame();
        ++passes;
    }
    EXPECT_EQ(passes, 7) << "six blended frames and the clean one";
    // Four blends before the second turn and six after it make ten.
    EXPECT_EQ(g_crossFadeCalls.size(), static_cast<size_t>(FADE_FRAMES));
    EXPECT_EQ(g_crossFadeCalls.back().to, g_pages[0]);
    EXPECT_EQ(PixelAt(g_textLayer, 0, 0), PAGE_COLOUR[0]);
}

TEST_F(PageTurnTest, ATurnAfterTheLastBlendEndsWithoutABlend)
{
    NextPage();
    for (int i = 0; i < FADE_FRAMES; ++i)
        FadeFrame();
    // The count is spent but the state is still a fade. The next turn does not refill the count,
    // so its first frame is already the clean one.
    ASSERT_EQ(g_fadeCount, 0);
    NextPage();
    EXPECT_EQ(g_page, 2);
    FadeFrame();
    EXPECT_EQ(g_crossFadeCalls.size(), static_cast<size_t>(FADE_FRAMES));
    EXPECT_EQ(g_state, STATE_SHOW);
    EXPECT_EQ(PixelAt(g_textLayer, 0, 0), PAGE_COLOUR[2]);
}

TEST_F(PageTurnTest, ATurnBeforeTheFirstIdlePassStartsAFade)
{
    ASSERT_EQ(g_state, STATE_INIT);
    NextPage();
    EXPECT_EQ(g_state, STATE_FADE);
    EXPECT_EQ(PixelAt(g_fadeFrom, 0, 0), PAGE_COLOUR[0]);
}

TEST_F(PageTurnTest, TheFadeLayerIsShownAsTheBlendLeftIt)
{
    g_gfx->ClearSurf(0x4444, g_textLayer);
    // In a fade RenderFrame must not redraw the text layer from the page, or it would wipe out the
    // blend; in the show state it must.
    g_state = STATE_FADE;
    RenderFrame();
    EXPECT_EQ(PixelAt(g_textLayer, 0, 0), 0x4444u);
    g_state = STATE_SHOW;
    RenderFrame();
    EXPECT_EQ(PixelAt(g_textLayer, 0, 0), PAGE_COLOUR[0]);
}

}  // namespace
