// Turning the pages with real key presses, judged from screenshots of the
// text area and of the indicator (the zoom window is left out: it moves).
// The turns themselves, the fade frames and the bounds are judged exactly on
// captures (tests/program); here the keys come from the X server.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "x_session.h"

namespace {

const int WIN_X = (1024 - 640) / 2;
const int WIN_Y = (768 - 480) / 2;
// A turn's eleven frames take about a second under a sanitizer on a slow
// machine; the deadline leaves room for far worse.
const int SETTLE_DEADLINE_MS = 20000;
// Looks closer together than this could both fall between two frames.
const int LOOK_GAP_MS = 250;

struct PageView {
    RgbImage text;
    RgbImage indicator;
};

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Running());
        intro = std::make_unique<IntroProcess>(folder.Path(), std::map<std::string, std::string>{}, server.Display());
        id = WaitForStart(*intro, server.Display(), WIN_X, WIN_Y);
        ASSERT_FALSE(id.empty());
    }

    void TearDown() override
    {
        if (intro && intro->Running()) {
            PressKeys(id, "Escape", server.Display());
            EXPECT_EQ(intro->WaitExit(5000), 0);
        }
    }

    PageView Look()
    {
        const RgbImage shot = Screenshot(server.Display());
        EXPECT_FALSE(shot.Empty()) << "no screenshot";
        return {Crop(shot, WIN_X + 32, WIN_Y + 100, 575, 335),
                Crop(shot, WIN_X + INDICATOR_X, WIN_Y + INDICATOR_Y, 100, 14)};
    }

    // Waits until two looks in a row, LOOK_GAP_MS apart, are the same, and,
    // when the page was to turn, the indicator no longer shows `from`. A fade
    // changes the text area on every frame, so a settled view is a page.
    PageView Settle(const PageView& from, bool turns)
    {
        PageView previous;
        const bool settled = WaitUntil(
            [&] {
                PageView current = Look();
                const bool turned = MaxDifference(current.indicator, from.indicator) > 0;
                const bool same = Same(current, previous) && (turned || !turns);
                previous = std::move(current);
                return same;
            },
            SETTLE_DEADLINE_MS, LOOK_GAP_MS);
        if (!settled)
            ADD_FAILURE() << "the view did not settle within " << SETTLE_DEADLINE_MS << " ms";
        return previous;
    }

    // Presses key, then waits for the view to settle (on another page when
    // turns is set).
    PageView Press(const char* key, const PageView& from, bool turns)
    {
        PressKeys(id, key, server.Display());
        return Settle(from, turns);
    }

    static ::testing::AssertionResult Same(const PageView& a, const PageView& b)
    {
        const int text = MaxDifference(a.text, b.text);
        const int indicator = MaxDifference(a.indicator, b.indicator);
        if (text == 0 && indicator == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "largest difference " << text << " in the text area, " << indicator << " in the indicator";
    }

    XServer server;
    ReleaseFolder folder;
    std::unique_ptr<IntroProcess> intro;
    std::string id;
};

TEST_F(KeysTest, RightAndLeftTurnThePage)
{
    const PageView page1 = Settle(PageView{}, false);
    const PageView page2 = Press("Right", page1, true);
    EXPECT_GT(MaxDifference(page1.text, page2.text), 0) << "Right changed the text";
    EXPECT_TRUE(Same(Press("Left", page2, true), page1)) << "Left returns to the first page";
}

TEST_F(KeysTest, HeldKeyRepeatsToTheLastPage)
{
    const PageView page1 = Settle(PageView{}, false);
    // Held until the indicator has shown three different pages.
    std::vector<RgbImage> shown = {page1.indicator};
    const bool reachedThird = HoldKeyUntil(
        id, "Right",
        [&] {
            const RgbImage now = Look().indicator;
            if (std::none_of(shown.begin(), shown.end(), [&](const RgbImage& i) { return MaxDifference(i, now) == 0; }))
                shown.push_back(now);
            return shown.size() >= 3;
        },
        20000, server.Display());
    EXPECT_TRUE(reachedThird) << "the held key turned only " << shown.size() - 1 << " pages";
    const PageView held = Settle(page1, true);
    const PageView back = Press("Left", held, true);
    EXPECT_FALSE(Same(back, page1)) << "the held key turned only one page";
    EXPECT_TRUE(Same(Press("Right", back, true), held));
}

TEST_F(KeysTest, EscapeDuringAFadeLeavesAtOnce)
{
    PressKeys(id, "Right Escape", server.Display());
    EXPECT_EQ(intro->WaitExit(3000), 0);
}

}  // namespace
