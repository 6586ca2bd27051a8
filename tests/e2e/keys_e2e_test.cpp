// Turning the pages with real key presses, judged from screenshots of the
// text area and of the indicator (the zoom window is left out: it moves).
#include <gtest/gtest.h>

#include "x_session.h"

namespace {

const char* const TITLE_PATTERN = "Dava Demo VediziZad by Vortane/Quoxel$";
const int WIN_X = (1024 - 640) / 2;
const int WIN_Y = (768 - 480) / 2;
// Long enough for a turn's eleven frames to pass, even under a sanitizer.
const int SETTLE_MS = 900;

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
        id = WaitForWindow(TITLE_PATTERN, server.Display(), 15000);
        ASSERT_FALSE(id.empty());
        ASSERT_TRUE(WaitForFrame(server.Display(), WIN_X + 453, WIN_Y + 456, 15000)) << "no frame drawn";
        id = WaitForWindow(TITLE_PATTERN, server.Display(), 1000);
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
        return {Crop(shot, WIN_X + 32, WIN_Y + 100, 575, 335), Crop(shot, WIN_X + 453, WIN_Y + 456, 100, 14)};
    }

    PageView Press(const char* key)
    {
        PressKeys(id, key, server.Display());
        SleepMs(SETTLE_MS);
        return Look();
    }

    static ::testing::AssertionResult Same(const PageView& a, const PageView& b)
    {
        const int text = MaxDifference(a.text, b.text);
        const int indicator = MaxDifference(a.indicator, b.indicator);
        if (text == 0 && indicator == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "largest difference " << text << " in the text area, " << indicator
                                             << " in the indicator";
    }

    XServer server;
    ReleaseFolder folder;
    std::unique_ptr<IntroProcess> intro;
    std::string id;
};

TEST_F(KeysTest, RightAndLeftWalkThePagesAndStopAtTheEnds)
{
    const PageView page1 = Look();
    const PageView page2 = Press("Right");
    EXPECT_GT(MaxDifference(page1.text, page2.text), 0) << "Right changed the text";
    EXPECT_GT(MaxDifference(page1.indicator, page2.indicator), 0) << "Right changed the indicator";

    const PageView page3 = Press("Right");
    EXPECT_FALSE(Same(page3, page2));
    EXPECT_FALSE(Same(page3, page1));
    EXPECT_TRUE(Same(Press("Right"), page3)) << "Right on the last page does nothing";

    EXPECT_TRUE(Same(Press("Left"), page2)) << "Left returns to the second page";
    EXPECT_TRUE(Same(Press("Left"), page1));
    EXPECT_TRUE(Same(Press("Left"), page1)) << "Left on the first page does nothing";
}

TEST_F(KeysTest, HeldKeyRepeatsToTheLastPage)
{
    const PageView page1 = Look();
    HoldKey(id, "Right", 1500, server.Display());
    SleepMs(SETTLE_MS);
    const PageView held = Look();
    const PageView back = Press("Left");
    EXPECT_FALSE(Same(back, page1)) << "the held key turned only one page";
    EXPECT_TRUE(Same(Press("Right"), held));
}

TEST_F(KeysTest, EscapeDuringAFadeLeavesAtOnce)
{
    PressKeys(id, "Right Escape", server.Display());
    EXPECT_EQ(intro->WaitExit(3000), 0);
}

}  // namespace
