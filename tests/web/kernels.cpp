// The effects' kernels as the browser runs them, in WebAssembly, each one
// against its plain loop, pixel for pixel: the fractal's over the zoom (the
// views of 1,010 values of t, among them both ends and values past them) and
// over points in any number and order; the fade's over every pair of field
// values at 40 weights (both ends, the tenths as floats, random ones), in
// rows of 1, 7, 8 and 40 pixels and one long row. Run by node; exits 1 at a
// difference. With --time, also how long each fractal kernel takes over the
// zoom.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "blend_row.h"
#include "fractal.h"
#include "fractal_escape.h"
#include "fractal_view.h"
#include "../effects/zoom_values.h"

namespace {

// Every point of the window at t that is not surely inside, row by row.
void PointsOfView(float t, std::vector<float>* xs, std::vector<float>* ys)
{
    WalkRows(InterpolateView(t), [&](int, const float* row, float y) {
        for (int column = 0; column < FRACTAL_W; ++column) {
            if (!SurelyInsideSet(row[column], y)) {
                xs->push_back(row[column]);
                ys->push_back(y);
            }
        }
    });
}

// Rows of pixel pairs that hold every pair of red, green and blue field
// values, with runs black in both between them.
void EveryPair(std::vector<std::uint16_t>* to, std::vector<std::uint16_t>* from)
{
    for (unsigned k = 0; k < 64 * 64; ++k) {
        const unsigned green = k, redBlue = k % (32 * 32);
        to->push_back(static_cast<std::uint16_t>((redBlue / 32) << 11 | (green / 64) << 5 | redBlue % 32));
        from->push_back(static_cast<std::uint16_t>((redBlue % 32) << 11 | (green % 64) << 5 | redBlue / 32));
        if (k % 97 == 0) {
            to->insert(to->end(), 9 + k % 13, 0);
            from->insert(from->end(), 9 + k % 13, 0);
        }
    }
}

// The rows of to and from, width pixels each, blended by kernel.
std::vector<std::uint16_t> Blended(BlendRowKernel kernel, const std::vector<std::uint16_t>& to,
                                   const std::vector<std::uint16_t>& from, std::size_t width, double weight)
{
    std::vector<std::uint16_t> out(to.size() + 1, 0xABCD);
    for (std::size_t row = 0; row + width <= to.size(); row += width)
        kernel(&to[row], &from[row], &out[row], static_cast<int>(width), weight);
    return out;
}

int BlendDifferences()
{
    std::vector<std::uint16_t> to, from;
    EveryPair(&to, &from);
    std::mt19937 rng(20261218);
    std::vector<double> weights = {0.0, -0.0, 1.0, 0.5};
    for (int step = 1; step <= 10; ++step)
        weights.push_back(static_cast<double>(static_cast<float>(step) / 10.0f));
    std::uniform_real_distribution<double> anywhere(0.0, 1.0);
    while (weights.size() < 40)
        weights.push_back(anywhere(rng));
    int differences = 0;
    for (const double weight : weights) {
        for (const std::size_t width : {to.size(), std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{40}}) {
            const std::vector<std::uint16_t> plain = Blended(BlendRowScalar, to, from, width, weight);
            for (const BlendKernel& kernel : BlendKernels()) {
                if (Blended(kernel.run, to, from, width, weight) != plain && differences++ < 5)
                    std::printf("%s differs from the plain loop at weight %.17g, rows of %zu\n", kernel.name, weight,
                                width);
            }
        }
    }
    std::printf("%zu fade kernels, %zu weights: %d differ\n", BlendKernels().size(), weights.size(), differences);
    return differences;
}

std::vector<int> Counts(EscapeCountsKernel kernel, const std::vector<float>& xs, const std::vector<float>& ys)
{
    std::vector<int> counts(xs.size() + 1, -1);
    kernel(xs.data(), ys.data(), static_cast<int>(xs.size()), counts.data());
    return counts;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool timed = argc > 1 && std::strcmp(argv[1], "--time") == 0;
    InitFractal();
    const std::vector<float> ts = ZoomValuesToCheck();
    std::mt19937 rng(20261218);

    int differences = 0;
    std::vector<float> xs, ys;
    std::vector<std::vector<float>> viewXs, viewYs;
    for (const float t : ts) {
        xs.clear();
        ys.clear();
        PointsOfView(t, &xs, &ys);
        viewXs.push_back(xs);
        viewYs.push_back(ys);
    }
    // Points anywhere around the set, in runs of every length up to 40.
    std::uniform_real_distribution<float> re(-2.5f, 1.0f), im(-1.5f, 1.5f);
    for (int n = 0; n <= 40; ++n) {
        xs.assign(n, 0.0f);
        ys.assign(n, 0.0f);
        for (int i = 0; i < n; ++i) {
            xs[i] = re(rng);
            ys[i] = im(rng);
        }
        viewXs.push_back(xs);
        viewYs.push_back(ys);
    }

    for (std::size_t v = 0; v < viewXs.size(); ++v) {
        const std::vector<int> plain = Counts(EscapeCountsScalar, viewXs[v], viewYs[v]);
        for (const EscapeKernel& kernel : EscapeKernels()) {
            if (Counts(kernel.run, viewXs[v], viewYs[v]) != plain && differences++ < 5)
                std::printf("%s differs from the plain loop in set %zu\n", kernel.name, v);
        }
    }
    std::printf("%zu fractal kernels, %zu sets of points: %d differ\n", EscapeKernels().size(), viewXs.size(),
                differences);
    differences += BlendDifferences();

    if (timed) {
        for (const EscapeKernel& kernel : EscapeKernels()) {
            const auto start = std::chrono::steady_clock::now();
            for (int repeat = 0; repeat < 3; ++repeat) {
                for (std::size_t v = 0; v < ts.size(); ++v)
                    Counts(kernel.run, viewXs[v], viewYs[v]);
            }
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            std::printf("%s: %.3f ms a view\n", kernel.name, ms / (3.0 * static_cast<double>(ts.size())));
        }
    }
    return differences == 0 ? 0 : 1;
}
