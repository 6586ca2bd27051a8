// The fractal's escape kernels in WebAssembly: the plain loop, and wasm SIMD,
// which every current browser has: two double lanes, or four float lanes
// that square in two double halves; the lanes do the same IEEE operations
// either way.
#include <wasm_simd128.h>

#include "fractal_escape.h"
#include "fractal_escape_lanes.h"

namespace {

struct WasmLanes {
    static constexpr int WIDTH = 2;
    using Vec = v128_t;
    static Vec Set(double value) { return wasm_f64x2_splat(value); }
    static Vec Load(const double* values) { return wasm_v128_load(values); }
    static Vec Add(Vec a, Vec b) { return wasm_f64x2_add(a, b); }
    static Vec Sub(Vec a, Vec b) { return wasm_f64x2_sub(a, b); }
    static Vec Mul(Vec a, Vec b) { return wasm_f64x2_mul(a, b); }
    static Vec RoundToFloat(Vec a)
    {
        Vec narrow = wasm_f32x4_demote_f64x2_zero(a);
        // Seen together, the compiler turns the narrowing and the widening
        // into two lanes of scalar conversions, each taken out of the vector
        // and put back: slower than the plain loop. Apart, each stays one
        // instruction.
        __asm__("" : "+r"(narrow));
        return wasm_f64x2_promote_low_f32x4(narrow);
    }
    static Vec GreaterEqual(Vec a, Vec b) { return wasm_f64x2_ge(a, b); }
    static int LaneMask(Vec a) { return static_cast<int>(wasm_i64x2_bitmask(a)); }
    static Vec AndNot(Vec a, Vec b) { return wasm_v128_andnot(b, a); }
    static Vec LanesOf(int mask) { return wasm_i64x2_make((mask & 1) ? -1 : 0, (mask & 2) ? -1 : 0); }
};

struct WasmFloatLanes : WasmLanes {
    using FloatVec = v128_t;
    static FloatVec SetFloats(float value) { return wasm_f32x4_splat(value); }
    static FloatVec LoadFloats(const float* values) { return wasm_v128_load(values); }
    static FloatVec AddFloats(FloatVec a, FloatVec b) { return wasm_f32x4_add(a, b); }
    static FloatVec MulFloats(FloatVec a, FloatVec b) { return wasm_f32x4_mul(a, b); }
    static FloatVec AndNotFloats(FloatVec a, FloatVec b) { return wasm_v128_andnot(b, a); }
    static FloatVec FloatLanesOf(int mask)
    {
        return wasm_i32x4_make((mask & 1) ? -1 : 0, (mask & 2) ? -1 : 0, (mask & 4) ? -1 : 0, (mask & 8) ? -1 : 0);
    }
    static Vec WidenLow(FloatVec a) { return wasm_f64x2_promote_low_f32x4(a); }
    static Vec WidenHigh(FloatVec a) { return wasm_f64x2_promote_low_f32x4(wasm_i32x4_shuffle(a, a, 2, 3, 2, 3)); }
    static FloatVec Narrow(Vec low, Vec high)
    {
        return wasm_i32x4_shuffle(wasm_f32x4_demote_f64x2_zero(low), wasm_f32x4_demote_f64x2_zero(high), 0, 1, 4, 5);
    }
};

void EscapeCountsWasmSimd(const float* xs, const float* ys, int n, int* counts)
{
    EscapeLanes<DoubleStepper<WasmLanes>, 4>(xs, ys, n, counts);
}

void EscapeCountsWasmFloats(const float* xs, const float* ys, int n, int* counts)
{
    EscapeLanes<FloatStepper<WasmFloatLanes>, 4>(xs, ys, n, counts);
}

}  // namespace

const std::vector<EscapeKernel>& EscapeKernels()
{
    static const std::vector<EscapeKernel> s_kernels = {{"scalar", EscapeCountsScalar},
                                                        {"wasm-simd", EscapeCountsWasmSimd},
                                                        {"wasm-simd-floats", EscapeCountsWasmFloats}};
    return s_kernels;
}
