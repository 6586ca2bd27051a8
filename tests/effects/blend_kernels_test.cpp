// Every cross-fade kernel this processor runs gives the blend the fade is
// defined by, for every 16-bit pixel value, at every weight a page turn uses
// and some it never does.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "blend_row.h"

namespace {

// The channel as the display reads it: the field widened by bit replication.
int Widen(unsigned field, int bits)
{
    return bits == 5 ? static_cast<int>((field << 3) | (field >> 2)) : static_cast<int>((field << 2) | (field >> 4));
}

// to * w + from * (1 - w), truncated toward zero, low 8 bits, cut back to
// the field.
unsigned Blend(int to, int from, double w, int bits)
{
    const int mixed = static_cast<std::uint8_t>(static_cast<int>(to * w + from * (1.0 - w)));
    return static_cast<unsigned>(mixed) >> (8 - bits);
}

std::uint16_t Expected(std::uint16_t to, std::uint16_t from, double w)
{
    const unsigned r = Blend(Widen(to >> 11, 5), Widen(from >> 11, 5), w, 5);
    const unsigned g = Blend(Widen((to >> 5) & 63, 6), Widen((from >> 5) & 63, 6), w, 6);
    const unsigned b = Blend(Widen(to & 31, 5), Widen(from & 31, 5), w, 5);
    return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}

std::vector<double> Weights()
{
    // A page turn's ten: 1 - count * 0.1f for count 10 down to 1.
    std::vector<double> weights;
    for (int count = 10; count >= 1; --count)
        weights.push_back(static_cast<double>(1.0f) - count * static_cast<double>(0.1f));
    for (double w : {0.0, 1.0, 0.5, -0.25, 1.75})
        weights.push_back(w);
    return weights;
}

TEST(BlendKernels, EveryPixelValueBlendsAsDefined)
{
    // Each of the 65,536 values once as `to` and once as `from`, each time
    // against another value.
    std::vector<std::uint16_t> values(65536), scrambled(65536);
    for (unsigned i = 0; i < 65536; ++i) {
        values[i] = static_cast<std::uint16_t>(i);
        scrambled[i] = static_cast<std::uint16_t>(i * 40503u + 12345u);
    }
    for (const BlendKernel& kernel : BlendKernels()) {
        for (double w : Weights()) {
            for (bool swap : {false, true}) {
                const std::vector<std::uint16_t>& to = swap ? scrambled : values;
                const std::vector<std::uint16_t>& from = swap ? values : scrambled;
                std::vector<std::uint16_t> dst(65536, 0x5555);
                kernel.run(to.data(), from.data(), dst.data(), 65536, w);
                int wrong = 0;
                for (unsigned i = 0; i < 65536; ++i) {
                    if (dst[i] != Expected(to[i], from[i], w) && wrong++ < 3)
                        ADD_FAILURE() << kernel.name << ", weight " << w << ": to " << to[i] << ", from " << from[i]
                                      << " gives " << dst[i] << ", not " << Expected(to[i], from[i], w);
                }
                EXPECT_EQ(wrong, 0) << kernel.name << ", weight " << w;
            }
        }
    }
}

TEST(BlendKernels, RowsOfAnyLengthAndNothingBeyond)
{
    std::vector<std::uint16_t> to(20), from(20);
    for (int i = 0; i < 20; ++i) {
        to[i] = static_cast<std::uint16_t>(0xF800 + i * 97);
        from[i] = static_cast<std::uint16_t>(0x07E0 + i * 131);
    }
    for (const BlendKernel& kernel : BlendKernels()) {
        for (int n = 0; n <= 17; ++n) {
            std::vector<std::uint16_t> dst(20, 0x1234);
            kernel.run(to.data(), from.data(), dst.data(), n, 0.3);
            for (int i = 0; i < 20; ++i)
                EXPECT_EQ(dst[i], i < n ? Expected(to[i], from[i], 0.3) : 0x1234)
                    << kernel.name << ", n " << n << ", i " << i;
        }
    }
}

}  // namespace
