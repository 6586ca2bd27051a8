// The fractal's kernels as the browser runs them, in WebAssembly: each one
// against the plain loop, pixel for pixel, over the zoom (the views of 1,010
// values of t, among them both ends and values past them) and over points
// in any number and order. Run by node; exits 1 at a difference. With
// --time, also how long each kernel takes over the zoom.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "fractal.h"
#include "fractal_escape.h"
#include "fractal_view.h"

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
    std::vector<float> ts = {0.0f, -0.0f, 1.0f, 0.5f, 1e-30f, 1e-7f, 0.99999994f, 1.0000001f, -0.25f, 2.0f};
    std::mt19937 rng(20261218);
    std::uniform_real_distribution<float> anywhere(0.0f, 1.0f);
    while (ts.size() < 1010)
        ts.push_back(anywhere(rng));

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
    std::printf("%zu kernels, %zu sets of points: %d differ\n", EscapeKernels().size(), viewXs.size(), differences);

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
