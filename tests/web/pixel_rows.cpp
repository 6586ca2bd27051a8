// The page's store's row work as the browser runs it, in WebAssembly with
// SIMD, against plain loops: where two rows first and last differ, for rows
// of every length up to 40 and of the frame's width, with the difference at
// every place and of every bit; and the RGBA of every 16-bit pixel. Run by
// node; exits 1 at a difference.
#include <cstdio>
#include <vector>

#include <rgb565.h>

#include "pixel_rows.h"

namespace {

int PlainFirst(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b)
{
    int x = 0;
    while (x < static_cast<int>(a.size()) && a[x] == b[x])
        ++x;
    return x;
}

int PlainLastEnd(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b)
{
    int x = static_cast<int>(a.size());
    while (x > 0 && a[x - 1] == b[x - 1])
        --x;
    return x;
}

// Rows of n pixels equal but where changed names: each pixel of b there has
// bit flipped.
int Check(int n, std::initializer_list<int> changed, int bit)
{
    std::vector<std::uint16_t> a(n), b;
    for (int x = 0; x < n; ++x)
        a[x] = static_cast<std::uint16_t>(x * 2654435761u >> 7);
    b = a;
    for (const int x : changed)
        b[x] = static_cast<std::uint16_t>(b[x] ^ (1u << bit));
    const int first = FirstDifference(a.data(), b.data(), n);
    const int last = LastDifferenceEnd(a.data(), b.data(), n);
    if (first == PlainFirst(a, b) && last == PlainLastEnd(a, b))
        return 0;
    static int s_told = 0;
    if (s_told++ < 5)
        std::printf("rows of %d, changed from %d, bit %d: first %d, last end %d; plainly %d, %d\n", n,
                    changed.size() ? *changed.begin() : -1, bit, first, last, PlainFirst(a, b), PlainLastEnd(a, b));
    return 1;
}

}  // namespace

int main()
{
    int differences = 0;
    std::vector<int> lengths;
    for (int n = 0; n <= 40; ++n)
        lengths.push_back(n);
    lengths.push_back(640);
    for (const int n : lengths) {
        differences += Check(n, {}, 0);
        for (int x = 0; x < n; ++x) {
            for (int bit = 0; bit < 16; ++bit)
                differences += Check(n, {x}, bit);
            for (int y = x + 1; y < n; y += 3)
                differences += Check(n, {x, y}, x % 16);
        }
    }

    // Every pixel, in a row whose length leaves a tail for the plain loop.
    std::vector<std::uint16_t> pixels(65536 + 5);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint16_t>(i);
    std::vector<std::uint8_t> rgba(pixels.size() * 4 + 4, 0xAB);
    ConvertToRgba(pixels.data(), rgba.data(), static_cast<int>(pixels.size()));
    int wrong = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t argb = Rgb565ToArgb(pixels[i]);
        const std::uint8_t want[4] = {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                                      static_cast<std::uint8_t>(argb), 0xFF};
        for (int c = 0; c < 4; ++c)
            wrong += rgba[4 * i + c] != want[c];
    }
    wrong += rgba[pixels.size() * 4] != 0xAB;
    std::printf("row comparisons: %d differ from the plain loops; RGBA: %d bytes wrong\n", differences, wrong);
    return differences == 0 && wrong == 0 ? 0 : 1;
}
