/*
 * Checks how 16-bit pixels are written, read and converted to and from 8-bit channels. One test
 * goes through real locked surfaces with all 65536 values; the others pass a small caller-owned
 * buffer, using Read and Write as an independent view of the bytes.
 */
#include <array>
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "gfx_fixture.h"

namespace {

using PixelTest = GfxTest;

// Caller memory with a pitch that is not twice any width the tests use, so a
// call that ignores the pitch lands on the wrong pixel.
constexpr LONG PITCH = 22;
using Buffer = std::array<BYTE, PITCH * 4>;

// Copying the two bytes avoids reading a byte array through a 16-bit pointer.
std::uint16_t Read(const Buffer& buffer, int x, int y)
{
    std::uint16_t value;
    std::memcpy(&value, buffer.data() + y * PITCH + x * 2, 2);
    return value;
}

void Write(Buffer& buffer, int x, int y, std::uint16_t value)
{
    std::memcpy(buffer.data() + y * PITCH + x * 2, &value, 2);
}

TEST_F(PixelTest, EveryValueSurvivesReadAndWriteBack)
{
    // 256 x 256 has one pixel for each value: the low byte is the column, the high byte the row.
    IDirectDrawSurface7* surface = MakeSurface(256, 256);
    IDirectDrawSurface7* copy = MakeSurface(256, 256);
    m_gfx->Lock(surface);
    // Kept in locals, because locking the copy sets the same members again while this surface is
    // still in use.
    BYTE* mem = m_gfx->LockedMem;
    const LONG pitch = m_gfx->LockedPitch;
    for (int v = 0; v < 65536; ++v) {
        m_gfx->PutPixel(v & 255, v >> 8, static_cast<DWORD>(v), mem, pitch);
    }
    m_gfx->Lock(copy);
    BYTE* copyMem = m_gfx->LockedMem;
    for (int v = 0; v < 65536; ++v) {
        BYTE r, g, b;
        m_gfx->GetPixel16(v & 255, v >> 8, &r, &g, &b, mem, pitch);
        m_gfx->PutPixel16(v & 255, v >> 8, r, g, b, copyMem, pitch);
    }
    m_gfx->UnLock(copy);
    m_gfx->UnLock(surface);

    const auto written = Pixels(surface, 256, 256);
    for (int v = 0; v < 65536; ++v) {
        ASSERT_EQ(written[v], v);
    }
    EXPECT_EQ(Pixels(copy, 256, 256), written);
}

TEST_F(PixelTest, ReadWidensFieldsByBitReplication)
{
    struct Case {
        std::uint16_t value;
        BYTE r, g, b;
    };
    // A field's top bits refill its low ones: in 0x8410 red is 16, giving 16 * 8 + 16 / 4 = 132,
    // and green is 32, giving 32 * 4 + 32 / 16 = 130.
    const Case cases[] = {
        {0x0000, 0, 0, 0},   {0xFFFF, 255, 255, 255}, {0xF800, 255, 0, 0}, {0x07E0, 0, 255, 0},
        {0x001F, 0, 0, 255}, {0x8410, 132, 130, 132}, {0x0821, 8, 4, 8},   {0x7BEF, 123, 125, 123},
    };
    for (const Case& c : cases) {
        Buffer buffer{};
        Write(buffer, 3, 2, c.value);
        // Starting from 1 shows that a zero channel is really written.
        BYTE r = 1, g = 1, b = 1;
        m_gfx->GetPixel16(3, 2, &r, &g, &b, buffer.data(), PITCH);
        EXPECT_EQ(r, c.r) << std::hex << c.value;
        EXPECT_EQ(g, c.g) << std::hex << c.value;
        EXPECT_EQ(b, c.b) << std::hex << c.value;
    }
}

TEST_F(PixelTest, WriteCutsChannelsInRedGreenBlueOrder)
{
    struct Case {
        BYTE r, g, b;
        std::uint16_t value;
    };
    // Low bits are dropped, not rounded: 135 / 8 is 16 and 131 / 4 is 32, which make 0x8410, while
    // 7, 3, 7 becomes black.
    const Case cases[] = {
        {255, 255, 255, 0xFFFF}, {7, 3, 7, 0x0000},   {8, 4, 8, 0x0821},       {255, 0, 0, 0xF800},
        {0, 255, 0, 0x07E0},     {0, 0, 255, 0x001F}, {135, 131, 135, 0x8410},
    };
    for (const Case& c : cases) {
        Buffer buffer{};
        m_gfx->PutPixel16(4, 3, c.r, c.g, c.b, buffer.data(), PITCH);
        EXPECT_EQ(Read(buffer, 4, 3), c.value) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

TEST_F(PixelTest, PutPixelWritesOnlyItsPixelAtThePitch)
{
    Buffer buffer;
    buffer.fill(0x5A);
    // Only the low 16 bits are stored, at byte 1 * 22 + 5 * 2 = 32; the 0x5A fill exposes a write
    // anywhere else.
    m_gfx->PutPixel(5, 1, 0xFFFF1234, buffer.data(), PITCH);
    Buffer expected;
    expected.fill(0x5A);
    Write(expected, 5, 1, 0x1234);
    EXPECT_EQ(buffer, expected);
}

}  // namespace
