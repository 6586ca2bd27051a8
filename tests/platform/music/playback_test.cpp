// Playing songs through the sound output: what the device hears, looping,
// silence, and every order of shutting down.
#include <fmod.h>
#include <testing/music_probe.h>
#include <win32_types.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "music/song_carry.h"
#include "music_test_module.h"

namespace {

using Samples = std::vector<std::int16_t>;

// Below this a sample counts as silence: the mixer dithers its output.
constexpr int QUIET = 4;

int Peak(const Samples& samples, double fromSeconds, double toSeconds, int rate)
{
    const std::size_t from = static_cast<std::size_t>(fromSeconds * rate) * 2;
    const std::size_t to = std::min(samples.size(), static_cast<std::size_t>(toSeconds * rate) * 2);
    int peak = 0;
    for (std::size_t i = from; i < to; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

// Keeps the audio environment of the process as it found it, and closes the
// output after every test so each one starts with no device.
class MusicPlayback : public ::testing::Test {
protected:
    void SetUp() override
    {
        Save("SDL_AUDIODRIVER", driver_);
        Save("SDL_DISKAUDIOFILE", diskFile_);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        song_ = LoadTestSong("song.it");
        ASSERT_NE(song_, nullptr);
    }

    void TearDown() override
    {
        FMUSIC_FreeSong(song_);
        FSOUND_Close();
        UseThreadlessSoundDeviceForTesting(false);
        Restore("SDL_AUDIODRIVER", driver_);
        Restore("SDL_DISKAUDIOFILE", diskFile_);
    }

    static std::string Path(const char* leaf)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return ::testing::TempDir() + "music_" + info->name() + "_" + std::to_string(getpid()) + "_" + leaf;
    }

    // Waits, up to a generous deadline, until the file holds bytes bytes.
    static void WaitForFile(const std::string& path, off_t bytes)
    {
        struct stat info {};
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while ((stat(path.c_str(), &info) != 0 || info.st_size < bytes) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_GE(info.st_size, bytes) << "the device wrote too little in time";
    }

    static FMUSIC_MODULE* LoadTestSong(const char* leaf)
    {
        const std::string path = Path(leaf);
        EXPECT_TRUE(WriteBytes(path.c_str(), BuildTestModule()));
        FMUSIC_MODULE* song = FMUSIC_LoadSong(path.c_str());
        std::remove(path.c_str());
        return song;
    }

    // seconds of what the device would get next, at the device's rate.
    static Samples Mix(double seconds, int& rate)
    {
        rate = MusicProbeRate();
        Samples out(static_cast<std::size_t>(seconds * rate) * 2, 0x5555);
        EXPECT_TRUE(MusicProbeMix(out.data(), static_cast<int>(out.size() / 2)));
        return out;
    }

    FMUSIC_MODULE* song_ = nullptr;

private:
    struct Saved {
        bool set = false;
        std::string value;
    };
    static void Save(const char* name, Saved& saved)
    {
        const char* value = std::getenv(name);
        saved.set = value != nullptr;
        saved.value = value != nullptr ? value : "";
    }
    static void Restore(const char* name, const Saved& saved)
    {
        if (saved.set) {
            setenv(name, saved.value.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    Saved driver_;
    Saved diskFile_;
};

TEST_F(MusicPlayback, DeviceHearsTheSong)
{
    const std::string out = Path("out.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    ASSERT_EQ(FSOUND_Init(44100, 32, 2), TRUE);
    ASSERT_EQ(FMUSIC_PlaySong(song_), TRUE);
    EXPECT_EQ(FMUSIC_IsPlaying(song_), TRUE);

    // The disk device writes in real time; a third of a second is plenty.
    const off_t wanted = 44100 / 3 * 4;
    WaitForFile(out, wanted);
    EXPECT_EQ(FMUSIC_StopSong(song_), TRUE);
    EXPECT_EQ(FMUSIC_IsPlaying(song_), FALSE);
    FSOUND_Close();

    std::ifstream file(out, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::remove(out.c_str());
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(wanted));
    Samples samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    EXPECT_GT(Peak(samples, 0, samples.size() / 2 / 44100.0, 44100), 1000);
}

// Each pass sounds for its first second and is silent for the next; the
// windows keep clear of the edges, where notes ramp in and out.
TEST_F(MusicPlayback, SongLoopsForEver)
{
    UseThreadlessSoundDeviceForTesting(true);
    ASSERT_EQ(FSOUND_Init(44100, 32, 2), TRUE);
    ASSERT_EQ(FMUSIC_PlaySong(song_), TRUE);
    int rate = 0;
    const Samples mixed = Mix(2.5 * TEST_MODULE_SECONDS, rate);
    ASSERT_GT(rate, 0);
    EXPECT_GT(Peak(mixed, 0.0, 0.9, rate), 1000) << "first pass";
    EXPECT_LT(Peak(mixed, 1.1, 1.9, rate), QUIET) << "silent half of the first pass";
    EXPECT_GT(Peak(mixed, 2.1, 2.9, rate), 1000) << "second pass";
    EXPECT_GT(Peak(mixed, 4.1, 4.9, rate), 1000) << "third pass";
    EXPECT_EQ(FMUSIC_IsPlaying(song_), TRUE);
}

TEST_F(MusicPlayback, PlayStartsFromTheBeginning)
{
    UseThreadlessSoundDeviceForTesting(true);
    ASSERT_EQ(FSOUND_Init(44100, 32, 2), TRUE);
    ASSERT_EQ(FMUSIC_PlaySong(song_), TRUE);
    int rate = 0;
    ASSERT_LT(Peak(Mix(1.5, rate), 1.1, 1.5, rate), QUIET) << "in the silent half";
    ASSERT_EQ(FMUSIC_PlaySong(song_), TRUE);
    EXPECT_GT(Peak(Mix(0.25, rate), 0.0, 0.25, rate), 1000);
}

// The buffer is prefilled with a pattern: whatever the mixer does not
// render must come back as silence.
TEST_F(MusicPlayback, NoSongFillsTheBufferWithSilence)
{
    ASSERT_EQ(FSOUND_Init(44100, 32, 2), TRUE);
    int rate = 0;
    EXPECT_EQ(Peak(Mix(0.1, rate), 0, 1, rate), 0) << "nothing played yet";

    ASSERT_EQ(FMUSIC_PlaySong(song_), TRUE);
    EXPECT_GT(Peak(Mix(0.1, rate), 0, 1, rate), 1000);
    ASSERT_EQ(FMUSIC_StopSong(song_), TRUE);
    EXPECT_EQ(FMUSIC_IsPlaying(song_), FALSE);
    EXPECT_EQ(Peak(Mix(0.1, rate), 0, 1, rate), 0) << "stopped";
    EXPECT_EQ(FMUSIC_StopSong(song_), TRUE) << "stopping twice";
}

TEST_F(MusicPlayback, PlayingAnotherSongReplacesIt)
{
    ASSERT_EQ(FSOUND_Init(44100, 32, 2), TRUE);
    FMUSIC_MODULE* second = LoadTestSong("second.it");
    ASSERT_NE(second, nullptr);

    ASSERT_EQ(FMUSIC_PlaySong(song_), TRUE);
    ASSERT_EQ(FMUSIC_PlaySong(second), TRUE);
    EXPECT_EQ(FMUSIC_IsPlaying(song_), FALSE);
    EXPECT_EQ(FMUSIC_IsPlaying(second), TRUE);
    EXPECT_EQ(FMUSIC_StopSong(song_), TRUE);
    EXPECT_EQ(FMUSIC_IsPlaying(second), TRUE) << "stopping a song that is not playing leaves the other";
    EXPECT_EQ(FMUSIC_FreeSong(second), TRUE);
}

// The order the program uses, and the orders a failed or repeated shutdown
// produces. The device's thread keeps mixing throughout, so a song freed
// while it still reads it shows up under the sanitizers.
TEST_F(MusicPlayback, ShutdownInAnyOrder)
{
    // On the disk device the file shows when the device's thread is mixing.
    const std::string out = Path("out.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    ASSERT_EQ(FSOUND_Init(44100, 32, 2), TRUE);
    EXPECT_EQ(FSOUND_Init(44100, 32, 2), TRUE) << "a second start keeps the device";
    ASSERT_EQ(FMUSIC_PlaySong(song_), TRUE);
    WaitForFile(out, 4 * 4096);
    EXPECT_EQ(FMUSIC_FreeSong(song_), TRUE) << "freed while playing, device still open";
    song_ = nullptr;
    int rate = 0;
    EXPECT_EQ(Peak(Mix(0.1, rate), 0, 1, rate), 0);
    FSOUND_Close();
    FSOUND_Close();
    EXPECT_EQ(MusicProbeRate(), 0);

    ASSERT_EQ(FSOUND_Init(44100, 32, 2), TRUE) << "starts again after closing";
    song_ = LoadTestSong("again.it");
    ASSERT_EQ(FMUSIC_PlaySong(song_), TRUE);
    FSOUND_Close();
    EXPECT_EQ(FMUSIC_IsPlaying(song_), FALSE) << "closing stops the song";
    EXPECT_EQ(FMUSIC_PlaySong(song_), FALSE) << "no device to play on";
    ASSERT_EQ(FSOUND_Init(44100, 32, 2), TRUE);
    EXPECT_EQ(FMUSIC_IsPlaying(song_), FALSE) << "a new device starts with no song";
    std::remove(out.c_str());
}

// --watch: a run ending for another file's save hands its song, still
// playing, to the next run, which loads the same file and plays on from
// where the song was; the program's own calls, in its order, on both sides.
TEST_F(MusicPlayback, ACarriedSongPlaysOnIntoTheNextRun)
{
    UseThreadlessSoundDeviceForTesting(true);
    const char* const file = "carried.it";
    for (const bool carry : {true, false}) {
        SCOPED_TRACE(carry ? "carried" : "not carried");
        ASSERT_EQ(FSOUND_Init(44100, 32, 2), TRUE);
        ASSERT_EQ(FMUSIC_PlaySong(song_), TRUE);
        int rate = 0;
        ASSERT_LT(Peak(Mix(1.5, rate), 1.1, 1.5, rate), QUIET) << "in the silent half";

        if (carry)
            CarrySongIntoNextRun(file);
        if (FMUSIC_IsPlaying(song_))
            FMUSIC_StopSong(song_);
        FMUSIC_FreeSong(song_);
        FSOUND_Close();
        EXPECT_EQ(MusicProbeRate() != 0, carry) << "the device stays open for a carried song";

        ASSERT_EQ(FSOUND_Init(44100, 32, 2), TRUE);
        FMUSIC_MODULE* const next = carry ? FMUSIC_LoadSong(file) : LoadTestSong("next.it");
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next == song_, carry);
        song_ = next;
        ASSERT_EQ(FMUSIC_PlaySong(song_), TRUE);
        if (carry)
            EXPECT_LT(Peak(Mix(0.3, rate), 0.0, 0.3, rate), QUIET) << "on in the silent half";
        else
            EXPECT_GT(Peak(Mix(0.3, rate), 0.0, 0.3, rate), 1000) << "from its beginning";
        FMUSIC_FreeSong(song_);
        FSOUND_Close();
        song_ = LoadTestSong("again.it");
    }
}

// A carried song that no run takes up is freed, and its device closed, by
// the next close or by taking the request back; neither leaks (the
// sanitizer build sees to that) nor leaves the device open.
TEST_F(MusicPlayback, ACarriedSongNoRunTakesUpIsFreed)
{
    UseThreadlessSoundDeviceForTesting(true);
    for (const bool byTheNextClose : {true, false}) {
        ASSERT_EQ(FSOUND_Init(44100, 32, 2), TRUE);
        ASSERT_EQ(FMUSIC_PlaySong(song_), TRUE);
        CarrySongIntoNextRun("carried.it");
        FMUSIC_StopSong(song_);
        FMUSIC_FreeSong(song_);
        FSOUND_Close();
        ASSERT_NE(MusicProbeRate(), 0);
        if (byTheNextClose)
            FSOUND_Close();
        else
            CarrySongIntoNextRun(nullptr);
        EXPECT_EQ(MusicProbeRate(), 0) << (byTheNextClose ? "closed by the next close" : "closed when taken back");
        song_ = LoadTestSong("again.it");
    }
}

TEST_F(MusicPlayback, NoDeviceRunsSilently)
{
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    EXPECT_EQ(FSOUND_SetHWND(nullptr), TRUE);
    EXPECT_EQ(FSOUND_Init(44100, 32, 2), FALSE);
    EXPECT_EQ(FMUSIC_PlaySong(song_), FALSE);
    EXPECT_EQ(FMUSIC_IsPlaying(song_), FALSE);
    EXPECT_EQ(FMUSIC_StopSong(song_), TRUE);
    std::int16_t untouched[2] = {7, 7};
    EXPECT_EQ(MusicProbeRate(), 0);
    EXPECT_FALSE(MusicProbeMix(untouched, 1));
    EXPECT_EQ(untouched[0], 7);
    FSOUND_Close();
    FSOUND_Close();
}

}  // namespace
