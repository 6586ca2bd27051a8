// The release's music as a player meets it: it loads without complaint, has
// the size of a real tune, is in tune, is loud without clipping, and loops
// back to its start with no gap.
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.hpp>
#include <libopenmpt/libopenmpt_ext.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int RATE = 44100;

std::vector<char> ModuleBytes()
{
    std::ifstream in(std::string(DATA_DIR) + "/chiptune2.it", std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Mono mix of `seconds` of playback.
std::vector<float> Render(openmpt::module& mod, double seconds)
{
    std::vector<float> mono;
    std::vector<float> block(2 * 4096);
    const auto wanted = static_cast<std::size_t>(seconds * RATE);
    while (mono.size() < wanted) {
        std::size_t frames = mod.read_interleaved_stereo(RATE, block.size() / 2, block.data());
        if (frames == 0)
            break;
        for (std::size_t i = 0; i < frames; ++i)
            mono.push_back((block[2 * i] + block[2 * i + 1]) / 2);
    }
    return mono;
}

double Rms(const std::vector<float>& s, std::size_t from, std::size_t count)
{
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / count);
}

// The fundamental by autocorrelation, refined between lags by a parabola.
double Fundamental(const std::vector<float>& s)
{
    const std::size_t from = RATE / 50, window = 4096, minLag = 20, maxLag = 1200;
    const auto correlation = [&](std::size_t lag) {
        double sum = 0;
        for (std::size_t i = 0; i < window; ++i)
            sum += static_cast<double>(s[from + i]) * s[from + i + lag];
        return sum;
    };
    std::size_t best = minLag;
    double bestValue = correlation(minLag);
    for (std::size_t lag = minLag + 1; lag <= maxLag; ++lag) {
        double value = correlation(lag);
        if (value > bestValue) {
            bestValue = value;
            best = lag;
        }
    }
    const double a = correlation(best - 1), c = correlation(best + 1);
    const double offset = 0.5 * (a - c) / (a - 2 * bestValue + c);
    return RATE / (best + offset);
}

TEST(Chiptune, LoadsWithoutAnyLoaderMessage)
{
    std::ostringstream log;
    openmpt::module mod(ModuleBytes(), log);
    EXPECT_EQ(log.str(), "");
    EXPECT_EQ(mod.get_metadata("type"), "it");
}

TEST(Chiptune, HasTheShapeOfASong)
{
    openmpt::module mod(ModuleBytes());
    EXPECT_GE(mod.get_num_channels(), 4);
    EXPECT_GE(mod.get_num_patterns(), 6);
    EXPECT_GE(mod.get_duration_seconds(), 60.0);
    EXPECT_LE(mod.get_duration_seconds(), 180.0);
}

// A-5 is 440 Hz on every pitched instrument: the samples' C5 speeds match
// their wave lengths. The song's own channels are muted meanwhile.
TEST(Chiptune, PitchedInstrumentsPlayInTune)
{
    const std::vector<char> bytes = ModuleBytes();
    for (int instrument = 0; instrument < 4; ++instrument) {
        SCOPED_TRACE("instrument " + std::to_string(instrument + 1));
        openmpt::module_ext mod(bytes);
        auto* live = static_cast<openmpt::ext::interactive*>(mod.get_interface(openmpt::ext::interactive_id));
        ASSERT_NE(live, nullptr);
        for (int ch = 0; ch < mod.get_num_channels(); ++ch)
            live->set_channel_mute_status(ch, true);
        live->play_note(instrument, 69, 1.0, 0.0);
        const std::vector<float> sound = Render(mod, 0.25);
        ASSERT_GT(Rms(sound, RATE / 50, 4096), 0.01);
        EXPECT_NEAR(Fundamental(sound), 440.0, 1.5);
    }
}

TEST(Chiptune, IsLoudWithoutClippingAndNeverFallsSilent)
{
    openmpt::module mod(ModuleBytes());
    const std::vector<float> song = Render(mod, mod.get_duration_seconds());
    ASSERT_GE(song.size(), static_cast<std::size_t>(60 * RATE));
    float peak = 0;
    for (float v : song)
        peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 0.95f);
    EXPECT_GT(peak, 0.3f);
    EXPECT_GT(Rms(song, 0, song.size()), 0.05);
    const std::size_t window = RATE / 10;
    for (std::size_t at = 0; at + window <= song.size(); at += window)
        ASSERT_GT(Rms(song, at, window), 0.01) << "quiet at " << at / static_cast<double>(RATE) << " s";
}

// Played on past its end the song starts over at once: no silence at the
// seam, and the player is back in the first orders.
TEST(Chiptune, LoopsToItsStartWithoutAGap)
{
    openmpt::module mod(ModuleBytes());
    mod.set_repeat_count(-1);
    const double duration = mod.get_duration_seconds();
    const std::vector<float> played = Render(mod, duration + 2.0);
    ASSERT_GE(played.size(), static_cast<std::size_t>((duration + 2.0) * RATE) - 4096);
    const auto seam = static_cast<std::size_t>(duration * RATE);
    const std::size_t window = RATE / 20;
    for (std::size_t at = seam - 10 * window; at < seam + 10 * window; at += window)
        EXPECT_GT(Rms(played, at, window), 0.01) << "quiet at " << at / static_cast<double>(RATE) << " s";
    EXPECT_EQ(mod.get_current_order(), 0);
}

}  // namespace
