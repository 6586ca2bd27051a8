// The values of t at which the kernel checks count the zoom, natively and
// in the page's wasm alike: both ends and values just past them, a tiny one,
// one far outside, and random ones, 1,010 in all.
#pragma once

#include <random>
#include <vector>

inline std::vector<float> ZoomValuesToCheck()
{
    std::vector<float> ts = {0.0f, -0.0f, 1.0f, 0.5f, 1e-30f, 1e-7f, 0.99999994f, 1.0000001f, -0.25f, 2.0f};
    std::mt19937 rng(20261215);
    std::uniform_real_distribution<float> anywhere(0.0f, 1.0f);
    while (ts.size() < 1010)
        ts.push_back(anywhere(rng));
    return ts;
}
