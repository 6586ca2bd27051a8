/*
 * Runs a table of behaviour checks against VorGFX, once for each pairing of a store with a case.
 * SetUp makes sure of the shared window, switches the store on and builds a new 640 x 480 object;
 * the single test body hands that object to the case's function; TearDown destroys it before the
 * store is switched off. Cases therefore share no surfaces, and may leave theirs unreleased. The
 * helpers read and write pixels through the object's own Lock, so a surface has to be unlocked and
 * lending no context before its pixels are compared.
 */
#include "surface_contract.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

namespace {

LRESULT CALLBACK ContractWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Lives for one test, from SetUp to TearDown. Surfaces belong to it, so a pointer to one must not
// be kept from case to case.
std::unique_ptr<VorGFX> g_gfx;

// ---- reading and writing surfaces through the object's own Lock

IDirectDrawSurface7* Make(VorGFX& gfx, int width, int height)
{
    IDirectDrawSurface7* surface = nullptr;
    // EXPECT rather than ASSERT, because googletest's fatal checks return without a value and
    // cannot be used in a function that returns one. After a failure the caller still gets the
    // pointer, which may be null.
    EXPECT_EQ(gfx.CreateSurface(static_cast<WORD>(width), static_cast<WORD>(height), &surface), 0);
    EXPECT_NE(surface, nullptr);
    return surface;
}

// The surface's pixels row by row; empty when it cannot be locked.
std::vector<std::uint16_t> Pixels(VorGFX& gfx, IDirectDrawSurface7* surface, int width, int height)
{
    std::vector<std::uint16_t> out;
    // Lock returns its result in the object's LockedMem and LockedPitch, which the next Lock
    // overwrites.
    gfx.Lock(surface);
    if (gfx.LockedMem) {
        out.resize(static_cast<std::size_t>(width) * height);
        // Row by row, because the pitch may be larger than the pixels need. A width or height
        // below the surface's own reads just its top-left part.
        for (int y = 0; y < height; ++y)
            std::memcpy(&out[static_cast<std::size_t>(y) * width], gfx.LockedMem + y * gfx.LockedPitch,
                        static_cast<std::size_t>(width) * 2);
    }
    gfx.UnLock(surface);
    return out;
}

// Calls value(x, y) for each pixel. A failed lock ends this function but not the case that called
// it.
template <typename Value>
void Fill(VorGFX& gfx, IDirectDrawSurface7* surface, int width, int height, Value value)
{
    gfx.Lock(surface);
    ASSERT_NE(gfx.LockedMem, nullptr);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            gfx.PutPixel(static_cast<WORD>(x), static_cast<WORD>(y), value(x, y), gfx.LockedMem, gfx.LockedPitch);
    gfx.UnLock(surface);
}

std::vector<std::uint16_t> Filled(int width, int height, std::uint16_t value)
{
    return std::vector<std::uint16_t>(static_cast<std::size_t>(width) * height, value);
}

// ---- surfaces

void NewSurfacesAreBlackWithAPitchOfAtLeastTwoBytesAPixel(VorGFX& gfx)
{
    // An odd width: 37 pixels need 74 bytes, and a pitch rounded up beyond that is allowed.
    IDirectDrawSurface7* surface = Make(gfx, 37, 5);
    gfx.Lock(surface);
    EXPECT_NE(gfx.LockedMem, nullptr);
    EXPECT_GE(gfx.LockedPitch, 74);
    gfx.UnLock(surface);
    EXPECT_EQ(Pixels(gfx, surface, 37, 5), Filled(37, 5, 0));
    EXPECT_EQ(Pixels(gfx, gfx.BackBuffer, 640, 480), Filled(640, 480, 0));
}

// Tries 0 and 16385, the values next to the permitted range on either side, and the largest a WORD
// can hold. A refusal returns -1 and also sets the caller's pointer to null.
void SidesOutsideOneTo16384AreRefused(VorGFX& gfx)
{
    const struct {
        WORD width, height;
    } refused[] = {{0, 1}, {1, 0}, {0, 0}, {16385, 1}, {1, 16385}, {65535, 65535}};
    for (const auto& size : refused) {
        IDirectDrawSurface7* surface = gfx.BackBuffer;  // must be overwritten
        EXPECT_EQ(gfx.CreateSurface(size.width, size.height, &surface), -1) << size.width << "x" << size.height;
        EXPECT_EQ(surface, nullptr) << size.width << "x" << size.height;
    }
    EXPECT_EQ(gfx.CreateSurface(4, 4, nullptr), -1);
    IDirectDrawSurface7* largest = nullptr;
    // The limit itself is accepted; a height of 1 keeps the surface down to 32768 bytes of pixels.
    EXPECT_EQ(gfx.CreateSurface(16384, 1, &largest), 0);
    EXPECT_NE(largest, nullptr);
}

void OnlyItsOwnLiveSurfacesAreReleased(VorGFX& gfx)
{
    // After the first release the pointer is stale, so the object has to look it up among its live
    // surfaces before using it. Make no surface between here and the last stale use: it could be
    // given the same address and turn the pointer valid again.
    IDirectDrawSurface7* surface = Make(gfx, 4, 4);
    EXPECT_EQ(gfx.ReleaseSurface(surface), 0);
    EXPECT_EQ(gfx.ReleaseSurface(surface), -1);
    EXPECT_EQ(gfx.ReleaseSurface(nullptr), -1);
    EXPECT_EQ(gfx.ReleaseSurface(gfx.BackBuffer), -1);
    // Every call ignores what it does not know.
    gfx.ClearSurf(0x1234, surface);
    gfx.Lock(surface);
    EXPECT_EQ(gfx.LockedMem, nullptr);
    EXPECT_EQ(gfx.GetDC(surface), nullptr);
    // The back buffer belongs to the object: the refused release above must leave it usable.
    gfx.ClearSurf(0x1234, gfx.BackBuffer);
    EXPECT_EQ(Pixels(gfx, gfx.BackBuffer, 640, 480), Filled(640, 480, 0x1234));
}

void ClearSetsEveryPixelToTheLowSixteenBits(VorGFX& gfx)
{
    IDirectDrawSurface7* surface = Make(gfx, 9, 3);
    // 0xDEADBEEF must leave 0xBEEF in each pixel, the upper half being ignored.
    gfx.ClearSurf(0xDEADBEEF, surface);
    EXPECT_EQ(Pixels(gfx, surface, 9, 3), Filled(9, 3, 0xBEEF));
    gfx.ClearSurf(0, nullptr);
}

void NullIsIgnoredEverywhere(VorGFX& gfx)
{
    IDirectDrawSurface7* surface = Make(gfx, 4, 4);
    // A value other than black, so that a call that wrongly cleared the surface would show at the
    // end.
    gfx.ClearSurf(0x5555, surface);
    gfx.Lock(nullptr);
    // A refused lock must reset both members; a caller that tests LockedMem would otherwise write
    // through the address of an earlier lock.
    EXPECT_EQ(gfx.LockedMem, nullptr);
    EXPECT_EQ(gfx.LockedPitch, 0);
    gfx.UnLock(nullptr);
    EXPECT_EQ(gfx.GetDC(nullptr), nullptr);
    gfx.ReleaseDC(nullptr, nullptr);
    gfx.ReleaseDC(surface, nullptr);
    gfx.Blt(nullptr, surface);
    gfx.Blt(surface, nullptr);
    gfx.Blt(gfx.Rect(0, 0, 4, 4), nullptr, surface);
    gfx.BltKey(gfx.Rect(0, 0, 4, 4), surface, nullptr);
    gfx.SetColorKey(0, 0, nullptr);
    gfx.LoadPNG(nullptr, surface);
    gfx.LoadPNG(ContractFixture("rgb8.png").c_str(), nullptr);
    EXPECT_EQ(Pixels(gfx, surface, 4, 4), Filled(4, 4, 0x5555));
}

// ---- locks and device contexts, as DirectDraw rules them

void ThreeSurfacesLockAtOnceAndAFourthIsRefused(VorGFX& gfx)
{
    // The widths differ so that the locks cannot be confused: the third needs a pitch of at least
    // 7 * 2 = 14 bytes, which is checked once all three are held.
    IDirectDrawSurface7* surfaces[4] = {Make(gfx, 3, 2), Make(gfx, 5, 2), Make(gfx, 7, 2), Make(gfx, 2, 2)};
    BYTE* memory[3] = {};
    for (int i = 0; i < 3; ++i) {
        gfx.Lock(surfaces[i]);
        memory[i] = gfx.LockedMem;
        ASSERT_NE(memory[i], nullptr) << i;
    }
    EXPECT_GE(gfx.LockedPitch, 14);
    gfx.Lock(surfaces[3]);
    EXPECT_EQ(gfx.LockedMem, nullptr);
    EXPECT_EQ(gfx.LockedPitch, 0);
    // The older addresses stay open: writes through them land.
    const std::uint16_t marks[3] = {0x1111, 0x2222, 0x3333};
    // Two bytes in is the second pixel of the first row, hence index 1 in the reads below.
    for (int i = 0; i < 3; ++i)
        std::memcpy(memory[i] + 2, &marks[i], 2);
    for (int i = 2; i >= 0; --i)
        gfx.UnLock(surfaces[i]);
    EXPECT_EQ(Pixels(gfx, surfaces[0], 3, 1)[1], 0x1111);
    EXPECT_EQ(Pixels(gfx, surfaces[1], 5, 1)[1], 0x2222);
    EXPECT_EQ(Pixels(gfx, surfaces[2], 7, 1)[1], 0x3333);
    // The refusal was for want of a free lock, not because of the surface: once the others are
    // unlocked, the same one locks.
    gfx.Lock(surfaces[3]);
    EXPECT_NE(gfx.LockedMem, nullptr);
    gfx.UnLock(surfaces[3]);
}

void ALockedSurfaceIsRefusedAllButUnLockAndRelease(VorGFX& gfx)
{
    // 12 x 9 is also the size the picture cases load into, so a load that was not refused would
    // have room to show.
    IDirectDrawSurface7* locked = Make(gfx, 12, 9);
    IDirectDrawSurface7* other = Make(gfx, 12, 9);
    gfx.ClearSurf(0x0F0F, locked);
    gfx.ClearSurf(0x7777, other);
    gfx.Lock(locked);
    ASSERT_NE(gfx.LockedMem, nullptr);

    // The second attempt fails without ending the first lock, so the calls that follow are still
    // refused.
    gfx.Lock(locked);
    EXPECT_EQ(gfx.LockedMem, nullptr) << "locked twice";
    EXPECT_EQ(gfx.GetDC(locked), nullptr);
    gfx.ClearSurf(0x1234, locked);
    gfx.Blt(locked, other);
    gfx.BltKey(gfx.Rect(0, 0, 12, 9), locked, other);
    gfx.Blt(other, locked);
    gfx.LoadPNG(ContractFixture("rgb8.png").c_str(), locked);
    // One lock was granted, so one UnLock ends it; the second finds nothing to end and must do no
    // harm.
    gfx.UnLock(locked);
    gfx.UnLock(locked);

    EXPECT_EQ(Pixels(gfx, locked, 12, 9), Filled(12, 9, 0x0F0F));
    EXPECT_EQ(Pixels(gfx, other, 12, 9), Filled(12, 9, 0x7777));

    // Released while locked, it takes its lock along: three more still lock.
    gfx.Lock(locked);
    EXPECT_EQ(gfx.ReleaseSurface(locked), 0);
    // With a limit of three, a lock that outlived its surface would make the last of these the
    // fourth, and it would be refused.
    IDirectDrawSurface7* more[3] = {Make(gfx, 2, 2), Make(gfx, 2, 2), Make(gfx, 2, 2)};
    for (IDirectDrawSurface7* surface : more) {
        gfx.Lock(surface);
        EXPECT_NE(gfx.LockedMem, nullptr);
    }
    for (IDirectDrawSurface7* surface : more)
        gfx.UnLock(surface);
}

void ASurfaceLendingAContextCannotBeLockedNorLendAnother(VorGFX& gfx)
{
    IDirectDrawSurface7* surface = Make(gfx, 12, 9);
    IDirectDrawSurface7* other = Make(gfx, 12, 9);
    gfx.ClearSurf(0x0F0F, surface);
    gfx.ClearSurf(0x7777, other);
    HDC dc = gfx.GetDC(surface);
    ASSERT_NE(dc, nullptr);

    gfx.Lock(surface);
    EXPECT_EQ(gfx.LockedMem, nullptr);
    EXPECT_EQ(gfx.GetDC(surface), nullptr);
    gfx.ClearSurf(0x1234, surface);
    gfx.Blt(surface, other);
    gfx.Blt(other, surface);
    // Given back with the wrong surface or context, it stays lent.
    HDC otherDc = gfx.GetDC(other);
    ASSERT_NE(otherDc, nullptr);
    // Both contexts are real and on loan, but each is paired with the other's surface. Neither
    // call may end a loan, which the refused Lock then shows for the first surface.
    gfx.ReleaseDC(surface, otherDc);
    gfx.ReleaseDC(other, dc);
    gfx.Lock(surface);
    EXPECT_EQ(gfx.LockedMem, nullptr);

    // The contexts go back before the pixels are read, since Pixels needs a lock and a lending
    // surface refuses it.
    gfx.ReleaseDC(other, otherDc);
    gfx.ReleaseDC(surface, dc);
    EXPECT_EQ(Pixels(gfx, surface, 12, 9), Filled(12, 9, 0x0F0F));
    EXPECT_EQ(Pixels(gfx, other, 12, 9), Filled(12, 9, 0x7777));
    // This last loan is left open; it ends with the object in TearDown.
    EXPECT_NE(gfx.GetDC(surface), nullptr) << "lent again once given back";
}

void TextDrawnOnAContextLandsInTheSurface(VorGFX& gfx)
{
    IDirectDrawSurface7* surface = Make(gfx, 200, 30);
    HDC dc = gfx.GetDC(surface);
    ASSERT_NE(dc, nullptr);
    LOGFONTA lf = {};
    // A negative height asks GDI for a character height of 16 pixels rather than a cell height.
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Verdana");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, RGB(0xFA, 0xBA, 0x0E));
    SetBkColor(dc, RGB(0, 0, 0));
    EXPECT_TRUE(ExtTextOutA(dc, 2, 2, 0, nullptr, "Amber", 5, nullptr));
    SelectObject(dc, previous);
    DeleteObject(font);
    gfx.ReleaseDC(surface, dc);

    // Full amber is 0xFA >> 3 = 31, 0xBA >> 2 = 46 and 0x0E >> 3 = 1, which pack to 0xF800 +
    // 0x05C0 + 1 = 0xFDC1.
    int amber = 0;
    int other = 0;
    for (std::uint16_t pixel : Pixels(gfx, surface, 200, 30)) {
        amber += pixel == 0xFDC1;  // 0xFABA0E cut to 5-6-5
        other += pixel != 0xFDC1 && pixel != 0;
    }
    // Loose bounds rather than exact counts, because the shapes depend on the font and on how its
    // edges are smoothed.
    EXPECT_GT(amber, 20);
    EXPECT_LT(other, amber * 4) << "edge pixels blend amber with black, and nothing else is drawn";
}

// The store may reuse what a context stood on; a program that kept one must
// not draw into a surface behind its back.
void AContextGivenBackDrawsNoMore(VorGFX& gfx)
{
    IDirectDrawSurface7* surface = Make(gfx, 64, 16);
    HDC dc = gfx.GetDC(surface);
    ASSERT_NE(dc, nullptr);
    gfx.ReleaseDC(surface, dc);
    // White text on white, so that anything still drawn through the old context would show on the
    // black surface.
    SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
    SetBkColor(dc, RGB(0xFF, 0xFF, 0xFF));
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, nullptr, "WWWW", 4, nullptr);
    EXPECT_EQ(Pixels(gfx, surface, 64, 16), Filled(64, 16, 0));
}

void DestructionReleasesSurfacesStillLockedOrLending(VorGFX& gfx)
{
    IDirectDrawSurface7* locked = Make(gfx, 8, 8);
    IDirectDrawSurface7* lending = Make(gfx, 8, 8);
    // Neither locked nor lending, and its pointer is dropped, so nothing but the object can
    // release it.
    Make(gfx, 8, 8);
    gfx.Lock(locked);
    EXPECT_NE(gfx.GetDC(lending), nullptr);
    EXPECT_NE(gfx.GetDC(gfx.BackBuffer), nullptr);
    // The harness deletes the object after every case: here with all of
    // this still held.
}

// ---- blits

constexpr int SRC_W = 4, SRC_H = 3;
// Larger than the source both ways, so a blit at the top left leaves background to the right and
// below.
constexpr int DST_W = 8, DST_H = 6;
// Lies outside the source values, which end at 0x123, so an untouched pixel cannot pass for a
// copied one.
constexpr std::uint16_t BACKGROUND = 0xEEEE;
// The two ends of LONG. The distance between them, 4294967295, does not fit in a LONG, so clipping
// that works out a width that way would overflow.
constexpr LONG FARTHEST = std::numeric_limits<LONG>::max();
constexpr LONG NEAREST = std::numeric_limits<LONG>::min();

// Gives each source pixel its own value, so a copy shifted by one pixel is caught: (2, 1) is 0x112
// and (3, 2) is 0x123.
std::uint16_t SourceValue(int x, int y)
{
    return static_cast<std::uint16_t>(0x100 + y * 16 + x);
}

// What a blit of the numbered source into rect must leave, pixel by pixel;
// skip says which source values the key hides.
template <typename Skip>
std::vector<std::uint16_t> Expected(const RECT& r, Skip skip)
{
    std::vector<std::uint16_t> out = Filled(DST_W, DST_H, BACKGROUND);
    for (int y = 0; y < DST_H; ++y) {
        for (int x = 0; x < DST_W; ++x) {
            // Worked out in 64 bits, since x - NEAREST is already 2147483648 for x = 0. The
            // source's corner sits at the rect's left and top even when that is off the surface:
            // with left -2 and top -1, destination (0, 0) shows source (2, 1), which is 0x112.
            const long long sx = static_cast<long long>(x) - r.left;
            const long long sy = static_cast<long long>(y) - r.top;
            const bool inRect = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            // Being inside the rect means sx and sy are not negative, so the upper ends are enough
            // to test. A rect larger than the source leaves the surplus as background; nothing is
            // stretched.
            if (inRect && sx < SRC_W && sy < SRC_H) {
                const std::uint16_t v = SourceValue(static_cast<int>(sx), static_cast<int>(sy));
                if (!skip(v))
                    out[y * DST_W + x] = v;
            }
        }
    }
    return out;
}

// Holds borrowed pointers: both surfaces belong to the VorGFX that made them.
struct Blit {
    IDirectDrawSurface7* source;
    IDirectDrawSurface7* dest;
};

Blit MakeBlit(VorGFX& gfx)
{
    Blit blit{Make(gfx, SRC_W, SRC_H), Make(gfx, DST_W, DST_H)};
    Fill(gfx, blit.source, SRC_W, SRC_H, SourceValue);
    return blit;
}

// Used by both the plain and the keyed case. "Off right and bottom" leaves the four pixels 0x100,
// 0x101, 0x110 and 0x111 in the far corner; an empty or inverted rect must leave the background
// alone, not be turned round.
const struct {
    const char* name;
    RECT rect;
} RECTS[] = {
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
    {"whole int range", {0, 0, FARTHEST, FARTHEST}},
    {"from far negative", {NEAREST, NEAREST, FARTHEST, FARTHEST}},
    {"far positive", {FARTHEST - 1, FARTHEST - 1, FARTHEST, FARTHEST}},
};

void RectBlitsClipToRectSourceAndDestination(VorGFX& gfx)
{
    const Blit blit = MakeBlit(gfx);
    for (const auto& c : RECTS) {
        // Cleared for each rect, or pixels from the one before would remain and spoil the
        // comparison.
        gfx.ClearSurf(BACKGROUND, blit.dest);
        gfx.Blt(c.rect, blit.dest, blit.source);
        EXPECT_EQ(Pixels(gfx, blit.dest, DST_W, DST_H), Expected(c.rect, [](std::uint16_t) { return false; }))
            << c.name;
    }
}

void KeyedBlitsClipTheSameWayAndSkipTheKey(VorGFX& gfx)
{
    const Blit blit = MakeBlit(gfx);
    // Hides the two middle pixels of the source's second row. The key stays with the source, so
    // setting it once serves the whole loop.
    gfx.SetColorKey(0x111, 0x112, blit.source);
    for (const auto& c : RECTS) {
        gfx.ClearSurf(BACKGROUND, blit.dest);
        gfx.BltKey(c.rect, blit.dest, blit.source);
        EXPECT_EQ(Pixels(gfx, blit.dest, DST_W, DST_H),
                  Expected(c.rect, [](std::uint16_t v) { return v == 0x111 || v == 0x112; }))
            << c.name;
    }
}

void TheKeyRangeHoldsBothEnds(VorGFX& gfx)
{
    const Blit blit = MakeBlit(gfx);
    // Source values run 0x100..0x103, 0x110..0x113, 0x120..0x123.
    const struct {
        DWORD low, high;
    } keys[] = {{0x101, 0x101},  {0x102, 0x111}, {0x100, 0x123},   {0x0FF, 0x0FF},
                {0x124, 0xFFFF}, {0x113, 0x110}, {0x120, 0x1FFFF}, {0x10000, 0x20000}};
    const RECT whole = gfx.Rect(0, 0, DST_W, DST_H);
    for (const auto& key : keys) {
        // Each call replaces the key set before it.
        gfx.SetColorKey(key.low, key.high, blit.source);
        gfx.ClearSurf(BACKGROUND, blit.dest);
        gfx.BltKey(whole, blit.dest, blit.source);
        EXPECT_EQ(Pixels(gfx, blit.dest, DST_W, DST_H),
                  Expected(whole, [&](std::uint16_t v) { return v >= key.low && v <= key.high; }))
            << std::hex << key.low << ".." << key.high;
    }
}

void WithoutAKeyBltKeyCopiesEveryPixelAndBltIgnoresAKey(VorGFX& gfx)
{
    const Blit blit = MakeBlit(gfx);
    const RECT rect = gfx.Rect(1, 1, DST_W, DST_H);
    gfx.ClearSurf(BACKGROUND, blit.dest);
    // Comes before SetColorKey, because a key once set stays on the source and this blit has to
    // run without one.
    gfx.BltKey(rect, blit.dest, blit.source);
    EXPECT_EQ(Pixels(gfx, blit.dest, DST_W, DST_H), Expected(rect, [](std::uint16_t) { return false; }));

    // Covers the whole range of source values, so a Blt that heeded the key would copy nothing.
    gfx.SetColorKey(0x100, 0x123, blit.source);
    gfx.ClearSurf(BACKGROUND, blit.dest);
    gfx.Blt(rect, blit.dest, blit.source);
    EXPECT_EQ(Pixels(gfx, blit.dest, DST_W, DST_H), Expected(rect, [](std::uint16_t) { return false; }));
}

void AWholeBlitLandsTopLeftCutToTheDestination(VorGFX& gfx)
{
    const Blit blit = MakeBlit(gfx);
    gfx.ClearSurf(BACKGROUND, blit.dest);
    gfx.Blt(blit.dest, blit.source);
    EXPECT_EQ(Pixels(gfx, blit.dest, DST_W, DST_H),
              Expected(gfx.Rect(0, 0, DST_W, DST_H), [](std::uint16_t) { return false; }));

    // The other way round: 8 x 6 onto 4 x 3 must cover the 12 pixels there are and drop the rest.
    gfx.ClearSurf(0x0F0F, blit.dest);
    gfx.Blt(blit.source, blit.dest);
    EXPECT_EQ(Pixels(gfx, blit.source, SRC_W, SRC_H), Filled(SRC_W, SRC_H, 0x0F0F));
}

void ASurfaceBlittedOntoItselfReadsWhatItWas(VorGFX& gfx)
{
    for (const bool keyed : {false, true}) {
        IDirectDrawSurface7* surface = Make(gfx, DST_W, DST_H);
        Fill(gfx, surface, DST_W, DST_H, [](int x, int y) { return static_cast<std::uint16_t>(y * DST_W + x); });
        // Moves the surface one right and two down onto itself. Destination (2, 4) must get the
        // old (1, 2), which is 2 * 8 + 1 = 17; a plain copy from the top would by then have
        // overwritten that pixel with 0.
        const RECT rect = gfx.Rect(1, 2, DST_W, DST_H);
        if (keyed) {
            // The values run from 0 to 47, so this key hides nothing and both passes expect the
            // same result, though they use different calls.
            gfx.SetColorKey(0xFFFF, 0xFFFF, surface);
            gfx.BltKey(rect, surface, surface);
        } else {
            gfx.Blt(rect, surface, surface);
        }
        std::vector<std::uint16_t> want;
        for (int y = 0; y < DST_H; ++y)
            for (int x = 0; x < DST_W; ++x)
                want.push_back(
                    static_cast<std::uint16_t>(x >= 1 && y >= 2 ? (y - 2) * DST_W + (x - 1) : y * DST_W + x));
        EXPECT_EQ(Pixels(gfx, surface, DST_W, DST_H), want) << (keyed ? "keyed" : "plain");
    }
}

// ---- pictures, against what make_png_fixtures.py worked out from the format

constexpr int PICTURE_W = 12;  // as make_png_fixtures.py
constexpr int PICTURE_H = 9;
// Neither black nor a likely picture result, so pixels a load has not touched stand out.
constexpr std::uint16_t MARKER = 0xF81F;

// Reads two bytes per pixel, low byte first: 1F F8 is 0xF81F. A file that cannot be opened gives
// an empty list, which the caller has to check by size.
std::vector<std::uint16_t> ReadExpected(const std::string& name)
{
    std::ifstream file(ContractFixture(name), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::uint16_t> values(bytes.size() / 2);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return values;
}

void PicturesAreComposedOverBlackCutOrInTheTopLeft(VorGFX& gfx)
{
    for (const char* name :
         {"rgb8", "rgba8", "gray8", "gray_alpha8", "rgb16", "palette_trns", "interlaced", "larger", "smaller"}) {
        IDirectDrawSurface7* surface = Make(gfx, PICTURE_W, PICTURE_H);
        gfx.ClearSurf(MARKER, surface);
        gfx.LoadPNG(ContractFixture(std::string(name) + ".png").c_str(), surface);
        const std::vector<std::uint16_t> want = ReadExpected(std::string(name) + ".expected");
        // Catches a missing or short fixture before the pixels are compared, and ends the case
        // there.
        ASSERT_EQ(want.size(), static_cast<std::size_t>(PICTURE_W * PICTURE_H)) << "no fixture for " << name;
        EXPECT_EQ(Pixels(gfx, surface, PICTURE_W, PICTURE_H), want) << name;
        gfx.ReleaseSurface(surface);
    }
}

void ABrokenOrMissingPictureLeavesTheSurfaceAsItWas(VorGFX& gfx)
{
    IDirectDrawSurface7* surface = Make(gfx, PICTURE_W, PICTURE_H);
    // Cleared once for the whole list, so each failed load must also leave the surface fit for the
    // next.
    gfx.ClearSurf(MARKER, surface);
    for (const char* name : {"missing.png", "bad_empty.png", "bad_text.png", "bad_truncated_header.png",
                             "bad_truncated_data.png", "bad_corrupt_data.png", "bad_oversized.png"}) {
        gfx.LoadPNG(ContractFixture(name).c_str(), surface);
        EXPECT_EQ(Pixels(gfx, surface, PICTURE_W, PICTURE_H), Filled(PICTURE_W, PICTURE_H, MARKER)) << name;
    }
}

// ---- the frame

void FlipAndMovesKeepTheBackBuffer(VorGFX& gfx)
{
    // Called before the first Flip as well, when no frame has been shown yet.
    gfx.WindowMoved();
    gfx.ClearSurf(0x4321, gfx.BackBuffer);
    gfx.Flip();
    gfx.WindowMoved();
    // Flip must present a copy and not swap buffers: the drawn contents are still there
    // afterwards.
    EXPECT_EQ(Pixels(gfx, gfx.BackBuffer, 640, 480), Filled(640, 480, 0x4321));
    // These are the size and depth that SetUp passes to the constructor.
    EXPECT_EQ(gfx.GetScreenX(), 640);
    EXPECT_EQ(gfx.GetScreenY(), 480);
    EXPECT_EQ(gfx.GetBpp(), 16);
}

// A case runs just when it is listed here. Its name becomes part of a googletest name, so it must
// be unique and made of letters, digits or underscores.
const std::vector<ContractCase> CASES = {
    {"NewSurfacesAreBlackWithAPitchOfAtLeastTwoBytesAPixel", NewSurfacesAreBlackWithAPitchOfAtLeastTwoBytesAPixel},
    {"SidesOutsideOneTo16384AreRefused", SidesOutsideOneTo16384AreRefused},
    {"OnlyItsOwnLiveSurfacesAreReleased", OnlyItsOwnLiveSurfacesAreReleased},
    {"ClearSetsEveryPixelToTheLowSixteenBits", ClearSetsEveryPixelToTheLowSixteenBits},
    {"NullIsIgnoredEverywhere", NullIsIgnoredEverywhere},
    {"ThreeSurfacesLockAtOnceAndAFourthIsRefused", ThreeSurfacesLockAtOnceAndAFourthIsRefused},
    {"ALockedSurfaceIsRefusedAllButUnLockAndRelease", ALockedSurfaceIsRefusedAllButUnLockAndRelease},
    {"ASurfaceLendingAContextCannotBeLockedNorLendAnother", ASurfaceLendingAContextCannotBeLockedNorLendAnother},
    {"TextDrawnOnAContextLandsInTheSurface", TextDrawnOnAContextLandsInTheSurface},
    {"AContextGivenBackDrawsNoMore", AContextGivenBackDrawsNoMore},
    {"DestructionReleasesSurfacesStillLockedOrLending", DestructionReleasesSurfacesStillLockedOrLending},
    {"RectBlitsClipToRectSourceAndDestination", RectBlitsClipToRectSourceAndDestination},
    {"KeyedBlitsClipTheSameWayAndSkipTheKey", KeyedBlitsClipTheSameWayAndSkipTheKey},
    {"TheKeyRangeHoldsBothEnds", TheKeyRangeHoldsBothEnds},
    {"WithoutAKeyBltKeyCopiesEveryPixelAndBltIgnoresAKey", WithoutAKeyBltKeyCopiesEveryPixelAndBltIgnoresAKey},
    {"AWholeBlitLandsTopLeftCutToTheDestination", AWholeBlitLandsTopLeftCutToTheDestination},
    {"ASurfaceBlittedOntoItselfReadsWhatItWas", ASurfaceBlittedOntoItselfReadsWhatItWas},
    {"PicturesAreComposedOverBlackCutOrInTheTopLeft", PicturesAreComposedOverBlackCutOrInTheTopLeft},
    {"ABrokenOrMissingPictureLeavesTheSurfaceAsItWas", ABrokenOrMissingPictureLeavesTheSurfaceAsItWas},
    {"FlipAndMovesKeepTheBackBuffer", FlipAndMovesKeepTheBackBuffer},
};

}  // namespace

// One for the whole run, because Wine waits for X to unmap a destroyed one.
HWND ContractWindow()
{
    static HWND s_window = nullptr;
    // A failed creation leaves null, so the next test tries again.
    if (s_window)
        return s_window;
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ContractWindowProc;
    wc.lpszClassName = "SurfaceContract";
    RegisterClassExA(&wc);
    // A popup has no frame, so its client area is the full 640 x 480.
    s_window = CreateWindowExA(0, wc.lpszClassName, "surface contract", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr,
                               nullptr, nullptr);
    ShowWindow(s_window, SW_SHOWNORMAL);
    return s_window;
}

void SurfaceContract::SetUp()
{
    // If this fails, googletest skips the test body but still calls TearDown, which must therefore
    // cope with an object that was never built.
    ASSERT_NE(ContractWindow(), nullptr);
    // The store is chosen first, so that the object is built under that choice.
    std::get<0>(GetParam()).use();
    g_gfx = std::make_unique<VorGFX>(640, 480, 16, 1, 2);
}

void SurfaceContract::TearDown()
{
    // The reverse of SetUp: the object goes while its store is still in use, along with whatever
    // the case left locked or lent.
    g_gfx.reset();
    std::get<0>(GetParam()).stop();
}

TEST_P(SurfaceContract, Holds)
{
    // A failed ASSERT inside the case returns from the case alone; TearDown follows either way.
    std::get<1>(GetParam()).run(*g_gfx);
}

// CASES is filled during static initialisation, so another file's static initialiser must not call
// this. The instantiation may, because googletest evaluates its generators in InitGoogleTest.
const std::vector<ContractCase>& ContractCases()
{
    return CASES;
}

// Store first, in the order Combine pairs them, as in memory_NullIsIgnoredEverywhere.
std::string ContractCaseName(const testing::TestParamInfo<std::tuple<StoreUnderTest, ContractCase>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}
