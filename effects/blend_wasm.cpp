// The cross-fade's row kernels in WebAssembly: the plain loop, the SSE2
// kernel as wasm SIMD runs it (emscripten's SSE2 headers), and one of tables.
// Under V8 the SSE2 kernel's conversions cost more than the plain loop's.
#include <limits>

#include <wasm_simd128.h>

#include <rgb565.h>

#include "blend_row.h"

void BlendRowSse2(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight);

namespace {

// Every pair of field values blended at one weight, each as the plain loop
// works it out, so that a pixel takes three lookups. A fade blends all its
// rows at one weight: the tables are made afresh when the weight changes
// (the page runs the program on one thread).
struct BlendTables {
    // The weight they were made at; NaN, equal to none, before the first.
    double weight = std::numeric_limits<double>::quiet_NaN();
    // Red and blue: [to field * 32 + from field]; green: [to * 64 + from].
    std::uint8_t five[32 * 32];
    std::uint8_t six[64 * 64];
};

const BlendTables& TablesFor(double weight)
{
    static BlendTables s_tables;
    if (s_tables.weight == weight)
        return s_tables;
    for (unsigned to = 0; to < 32; ++to) {
        for (unsigned from = 0; from < 32; ++from) {
            s_tables.five[to * 32 + from] = BlendChannel(static_cast<std::uint8_t>(WidenField5(to)),
                                                         static_cast<std::uint8_t>(WidenField5(from)), weight);
        }
    }
    for (unsigned to = 0; to < 64; ++to) {
        for (unsigned from = 0; from < 64; ++from) {
            s_tables.six[to * 64 + from] = BlendChannel(static_cast<std::uint8_t>(WidenField6(to)),
                                                        static_cast<std::uint8_t>(WidenField6(from)), weight);
        }
    }
    s_tables.weight = weight;
    return s_tables;
}

void BlendPixels(const BlendTables& tables, const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst,
                 int n)
{
    for (int i = 0; i < n; ++i) {
        const unsigned t = to[i];
        const unsigned f = from[i];
        const unsigned r = tables.five[(t >> RGB565_RED_SHIFT) * 32 + (f >> RGB565_RED_SHIFT)];
        const unsigned g =
            tables.six[((t >> RGB565_GREEN_SHIFT) & RGB565_MAX6) * 64 + ((f >> RGB565_GREEN_SHIFT) & RGB565_MAX6)];
        const unsigned b = tables.five[(t & RGB565_MAX5) * 32 + (f & RGB565_MAX5)];
        dst[i] = PackRgb565(r, g, b);
    }
}

// Most of a page of text is black in both pages, which blends to black:
// eight pixels at a time, those are left black and the rest looked up.
void BlendRowTables(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight)
{
    const BlendTables& tables = TablesFor(weight);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        if (wasm_v128_any_true(wasm_v128_or(wasm_v128_load(to + i), wasm_v128_load(from + i))))
            BlendPixels(tables, to + i, from + i, dst + i, 8);
        else
            wasm_v128_store(dst + i, wasm_i16x8_splat(0));
    }
    BlendPixels(tables, to + i, from + i, dst + i, n - i);
}

}  // namespace

const std::vector<BlendKernel>& BlendKernels()
{
    static const std::vector<BlendKernel> s_kernels = {
        {"scalar", BlendRowScalar}, {"sse2", BlendRowSse2}, {"tables", BlendRowTables}};
    return s_kernels;
}
