// The strings the graphics object knows its frames show: drawn through a
// surface's context, carried by copies to the back buffer, and gone where
// something else covers them.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx_fixture.h"
#include "vorgfx/surface_store_memory.h"
#include "vorgfx/video_output.h"

namespace {

// An output that shows nothing and keeps the text of the last frame.
class TextRecorder : public VideoOutput {
public:
    std::unique_ptr<SurfaceStore> OpenStore(int, int, std::string*) override { return std::make_unique<Store>(); }
    void FrameShown(const std::vector<DrawnText>& text) override { shown = text; }

    std::vector<DrawnText> shown;

private:
    class Store : public MemoryStore {
        void Present(IDirectDrawSurface7*) override {}
        void ShowAgain(IDirectDrawSurface7*) override {}
    };
};

class DrawnTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_before = CurrentVideoOutput();
        UseVideoOutput(&m_recorder);
        gfx = std::make_unique<VorGFX>(640, 480, 16, 1, 2);
    }

    void TearDown() override
    {
        gfx.reset();
        UseVideoOutput(m_before);
    }

    IDirectDrawSurface7* Surface(int width, int height)
    {
        IDirectDrawSurface7* surface = nullptr;
        EXPECT_EQ(gfx->CreateSurface(static_cast<WORD>(width), static_cast<WORD>(height), &surface), 0);
        return surface;
    }

    // Draws text at (x, y) of the surface in 16-pixel Verdana.
    void Write(IDirectDrawSurface7* surface, int x, int y, const char* text)
    {
        HDC dc = gfx->GetDC(surface);
        ASSERT_NE(dc, nullptr);
        LOGFONTA lf = {};
        lf.lfHeight = -16;
        std::strcpy(lf.lfFaceName, "Verdana");
        HFONT font = CreateFontIndirectA(&lf);
        HGDIOBJ previous = SelectObject(dc, font);
        ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<UINT>(std::strlen(text)), nullptr);
        SelectObject(dc, previous);
        DeleteObject(font);
        gfx->ReleaseDC(surface, dc);
    }

    // The strings of the next frame, with the top-left each was drawn at.
    std::vector<std::string> Shown()
    {
        gfx->Flip();
        std::vector<std::string> seen;
        for (const DrawnText& t : m_recorder.shown)
            seen.push_back(t.utf8 + " @" + std::to_string(t.x) + "," + std::to_string(t.y));
        return seen;
    }

    std::unique_ptr<VorGFX> gfx;
    TextRecorder m_recorder;

private:
    VideoOutput* m_before = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(DrawnTextTest, CopiesCarryTextToTheFrameAndWhatCoversItTakesItAway)
{
    IDirectDrawSurface7* page = Surface(300, 60);
    IDirectDrawSurface7* layer = Surface(300, 60);
    Write(page, 10, 5, "First line");
    Write(page, 10, 30, "Second line");
    Write(gfx->BackBuffer, 400, 450, "Corner");
    EXPECT_EQ(Shown(), Strings({"Corner @400,450"}));

    // Page to layer whole, layer keyed onto the frame at (32, 100).
    gfx->Blt(layer, page);
    gfx->SetColorKey(0, 0, layer);
    gfx->BltKey(gfx->Rect(32, 100, 332, 160), gfx->BackBuffer, layer);
    EXPECT_EQ(Shown(), Strings({"Corner @400,450", "First line @42,105", "Second line @42,130"}));

    // A plain copy covers what was under it; a part copied keeps its
    // strings, cut to what shows.
    IDirectDrawSurface7* patch = Surface(40, 40);
    gfx->Blt(gfx->Rect(380, 440, 420, 480), gfx->BackBuffer, patch);
    gfx->Blt(gfx->Rect(32, 300, 100, 310), gfx->BackBuffer, page);
    const Strings afterPatch = Shown();
    EXPECT_EQ(afterPatch, Strings({"First line @42,105", "Second line @42,130", "First line @42,305"}));
    const DrawnText& cut = m_recorder.shown.back();
    EXPECT_EQ(cut.left, 42);
    EXPECT_EQ(cut.top, 305);
    EXPECT_EQ(cut.right, 100);
    EXPECT_EQ(cut.bottom, 310);

    // Drawn over, a string is replaced; a cleared surface shows none.
    Write(gfx->BackBuffer, 42, 105, "Over");
    EXPECT_EQ(Shown(), Strings({"Second line @42,130", "First line @42,305", "Over @42,105"}));
    gfx->ClearSurf(0, gfx->BackBuffer);
    EXPECT_EQ(Shown(), Strings());

    // The page keeps its own until it is cleared.
    gfx->Blt(gfx->BackBuffer, page);
    EXPECT_EQ(Shown(), Strings({"First line @10,5", "Second line @10,30"}));
    gfx->ClearSurf(0, page);
    gfx->Blt(gfx->BackBuffer, page);
    EXPECT_EQ(Shown(), Strings());
}

TEST_F(DrawnTextTest, AKeyedCopyLeavesTheTextItDoesNotLandOn)
{
    IDirectDrawSurface7* sprite = Surface(100, 20);
    Write(gfx->BackBuffer, 0, 0, "Left");
    Write(gfx->BackBuffer, 300, 0, "Right");
    Write(sprite, 0, 0, "New");
    gfx->SetColorKey(0, 0, sprite);
    gfx->BltKey(gfx->Rect(300, 0, 400, 20), gfx->BackBuffer, sprite);
    EXPECT_EQ(Shown(), Strings({"Left @0,0", "New @300,0"}));
}

// What the text layer says of wide text: its characters in UTF-8, the
// missing glyph of a lone surrogate standing for none.
TEST_F(DrawnTextTest, WideTextIsKnownByItsCharacters)
{
    HDC dc = gfx->GetDC(gfx->BackBuffer);
    LOGFONTA lf = {};
    lf.lfHeight = -16;
    std::strcpy(lf.lfFaceName, "Verdana");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ previous = SelectObject(dc, font);
    const std::u16string text =
        u"\u039a\u03b1\u03bb\u03b7 \u4e2d" + std::u16string(1, char16_t(0xD800)) + u"\U00020000";
    ExtTextOutW(dc, 5, 7, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
    SelectObject(dc, previous);
    DeleteObject(font);
    gfx->ReleaseDC(gfx->BackBuffer, dc);
    EXPECT_EQ(Shown(), Strings({"\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7 \xE4\xB8\xAD\xF0\xA0\x80\x80 @5,7"}));
}

}  // namespace
