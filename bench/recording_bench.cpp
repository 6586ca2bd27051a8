// A captured frame's widening from the program's RGB565 screen to 8-bit RGB,
// at scale 1 and 2, against the plain loop that shifts each field of each
// pixel, measured in the same run.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "recording/frame_widening.h"
#include "ratio_reporter.h"

namespace {

constexpr int W = 640;
constexpr int H = 480;

// The artwork's pixels vary from one to the next, as these do.
std::vector<std::uint16_t> Screen()
{
    std::vector<std::uint16_t> screen(static_cast<std::size_t>(W) * H);
    std::uint32_t state = 12345;
    for (std::uint16_t& pixel : screen) {
        state = state * 1664525u + 1013904223u;
        pixel = static_cast<std::uint16_t>(state >> 16);
    }
    return screen;
}

void BM_WidenFrame(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    const std::vector<std::uint16_t> screen = Screen();
    std::vector<std::uint8_t> rgb(FrameWidening::RgbBytes(W, H, scale));
    FrameWidening widening;
    for (auto _ : state) {
        widening.Widen(reinterpret_cast<const std::uint8_t*>(screen.data()), W * 2, W, H, scale, rgb.data());
        benchmark::DoNotOptimize(rgb.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WidenFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The yardstick: each field shifted and its top bits repeated, pixel by
// pixel, and each pixel written scale x scale times.
void BM_PlainWidening(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    const std::vector<std::uint16_t> screen = Screen();
    std::vector<std::uint8_t> rgb(FrameWidening::RgbBytes(W, H, scale));
    const std::size_t rowBytes = static_cast<std::size_t>(W) * scale * 3;
    for (auto _ : state) {
        for (int y = 0; y < H * scale; ++y) {
            std::uint8_t* out = rgb.data() + y * rowBytes;
            for (int x = 0; x < W * scale; ++x) {
                const unsigned p = screen[static_cast<std::size_t>(y / scale) * W + x / scale];
                const unsigned r = p >> 11, g = p >> 5 & 63, b = p & 31;
                *out++ = static_cast<std::uint8_t>(r << 3 | r >> 2);
                *out++ = static_cast<std::uint8_t>(g << 2 | g >> 4);
                *out++ = static_cast<std::uint8_t>(b << 3 | b >> 2);
            }
        }
        benchmark::DoNotOptimize(rgb.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainWidening)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::vector<std::pair<std::string, std::string>> pairs = {{"BM_WidenFrame/", "BM_PlainWidening/"}};
    RatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
