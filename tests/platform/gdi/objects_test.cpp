/*
 * Checks how long GDI fonts and device contexts live, and what their handles do while selected,
 * after deletion or release, and once the surface is gone. Counts of live objects show that each
 * is given back once. Where a call must be refused, a marked surface shows that the pixels were
 * left alone. A font is tied to the context it is selected in, so the order of selecting,
 * releasing and deleting matters here.
 */
#include <gtest/gtest.h>

#include <testing/gdi_counters.h>

#include "gdi_fixture.h"

namespace {

TEST(GdiStockObjects, AreDistinctStableAndNeverDeleted)
{
    const int indices[] = {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, SYSTEM_FONT};
    for (int i : indices) {
        HGDIOBJ object = GetStockObject(i);
        ASSERT_NE(object, nullptr) << i;
        EXPECT_EQ(GetStockObject(i), object) << i;
        // The refusal must also leave the object in place, so the next lookup has to give the same
        // handle.
        EXPECT_FALSE(DeleteObject(object)) << i;
        EXPECT_EQ(GetStockObject(i), object) << i;
        for (int j : indices) {
            if (j != i) {
                EXPECT_NE(GetStockObject(j), object) << i << " " << j;
            }
        }
    }
    // Neither an index between those above nor a negative one gives an object.
    EXPECT_EQ(GetStockObject(1), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);
}

TEST(GdiFontObjects, LiveUntilDeletedOnce)
{
    // Counting from here keeps the test free of fonts that others in the same process may hold.
    const int before = LiveFontObjectsForTesting();
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    HFONT font = MakeFont({});
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(LiveFontObjectsForTesting(), before + 1);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(LiveFontObjectsForTesting(), before);
    // The handle's font is already gone, so a second delete must be told apart from the first.
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(nullptr));
}

using GdiDeviceContext = GdiTest;

TEST_F(GdiDeviceContext, SelectObjectSwapsFontsAndGuardsTheSelectedOne)
{
    IDirectDrawSurface7* surface = MakeSurface(16, 16);
    HDC dc = m_gfx->GetDC(surface);
    HFONT first = MakeFont({});
    HFONT second = MakeFont({"Courier New"});

    // Selecting returns the font it displaces, so the first answer shows that a fresh context
    // holds the stock font.
    EXPECT_EQ(SelectObject(dc, first), GetStockObject(SYSTEM_FONT));
    EXPECT_FALSE(DeleteObject(first)) << "selected";
    EXPECT_EQ(SelectObject(dc, second), first);
    // The refusal must not disturb the selection: the next call still gets the second font back.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), nullptr) << "only fonts are selected";
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), second);
    EXPECT_TRUE(DeleteObject(first));
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_EQ(SelectObject(dc, first), nullptr) << "deleted";

    // A font still selected when its device context goes is free to delete.
    HFONT third = MakeFont({});
    SelectObject(dc, third);
    m_gfx->ReleaseDC(surface, dc);
    EXPECT_TRUE(DeleteObject(third));
}

TEST_F(GdiDeviceContext, ColoursStartAtGdiDefaultsAndReturnThePrevious)
{
    IDirectDrawSurface7* surface = MakeSurface(16, 16);
    HDC dc = m_gfx->GetDC(surface);
    // Each setter returns the colour it replaces, so the first call shows the default and the
    // second shows that the first colour was kept whole.
    EXPECT_EQ(SetTextColor(dc, 0x0EBAFA), 0x000000u);
    EXPECT_EQ(SetTextColor(dc, 0x00FF00), 0x0EBAFAu);
    EXPECT_EQ(SetBkColor(dc, 0x000000), 0xFFFFFFu);
    EXPECT_EQ(SetBkColor(dc, 0x123456), 0x000000u);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, 8), 0);
    m_gfx->ReleaseDC(surface, dc);
}

TEST_F(GdiDeviceContext, ReleasedOrNullContextFailsQuietly)
{
    IDirectDrawSurface7* surface = MarkedSurface(64, 32);
    HDC released = m_gfx->GetDC(surface);
    m_gfx->ReleaseDC(surface, released);
    HFONT font = MakeFont({});
    // A handle kept after its release must fail in the same way as a null one.
    for (HDC dc : {released, static_cast<HDC>(nullptr)}) {
        SIZE size = {7, 7};
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 0);
        EXPECT_EQ(SelectObject(dc, font), nullptr);
        EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
        EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
        EXPECT_FALSE(GetTextExtentPoint32A(dc, "x", 1, &size));
        EXPECT_FALSE(ExtTextOutA(dc, 0, 0, 0, nullptr, "x", 1, nullptr));
    }
    // Neither context took the font, so nothing holds it as selected and the delete succeeds.
    EXPECT_TRUE(DeleteObject(font));
    for (std::uint16_t pixel : Pixels(surface, 64, 32))
        ASSERT_EQ(pixel, MARKER);
}

// A context still held when its surface goes must not write into the freed
// pixels (the sanitizer build would report it); it fails like a released one.
TEST_F(GdiDeviceContext, ContextOfAReleasedSurfaceDrawsNothing)
{
    IDirectDrawSurface7* surface = MarkedSurface(64, 32);
    HDC dc = m_gfx->GetDC(surface);
    // This count includes the context just taken, so live - 1 below is the count without it.
    const int live = LiveDeviceContextsForTesting();
    ASSERT_EQ(m_gfx->ReleaseSurface(surface), 0);
    EXPECT_EQ(LiveDeviceContextsForTesting(), live - 1) << "the release takes the context back";
    EXPECT_FALSE(ExtTextOutA(dc, 0, 0, 0, nullptr, "x", 1, nullptr));
    // An opaque fill writes pixels even with no text, so it needs a refusal of its own.
    const RECT all = {0, 0, 64, 32};
    EXPECT_FALSE(ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &all, "", 0, nullptr));
    // The surface's release already took this context back, so a late release must not lower the
    // count again.
    m_gfx->ReleaseDC(surface, dc);
    EXPECT_EQ(LiveDeviceContextsForTesting(), live - 1);

    // Likewise for every surface, the back buffer too, when the object goes.
    HDC onBackBuffer = m_gfx->GetDC(m_gfx->BackBuffer);
    m_gfx.reset();
    EXPECT_FALSE(ExtTextOutA(onBackBuffer, 0, 0, 0, nullptr, "x", 1, nullptr));
    // The late release below needs an object to be called on, and this new one is handed a context
    // that it never gave out.
    m_gfx = std::make_unique<VorGFX>(640, 480, 16, 1, 2);
    m_gfx->ReleaseDC(nullptr, onBackBuffer);
}

TEST_F(GdiDeviceContext, FreshContextDrawsWithTheStockFont)
{
    IDirectDrawSurface7* surface = MarkedSurface(64, 32);
    HDC dc = m_gfx->GetDC(surface);
    SIZE size = {};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, "Hi", 2, &size));
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(size.cy, 16);  // the stock font's cell height
    EXPECT_TRUE(ExtTextOutA(dc, 0, 0, 0, nullptr, "Hi", 2, nullptr));
    m_gfx->ReleaseDC(surface, dc);
    // GDI defaults: black text on a white box.
    EXPECT_EQ(PixelAt(surface, 0, 0), 0xFFFF);
    int black = 0;
    for (std::uint16_t pixel : Pixels(surface, 64, 32))
        black += pixel == 0x0000;
    EXPECT_GT(black, 0);
}

}  // namespace
