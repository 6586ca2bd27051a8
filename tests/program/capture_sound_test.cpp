// The captured sound: its length to the sample, and the song mixed in step
// with the frames, judged against the module rendered on its own.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.hpp>

#include "program_run.h"
#include "release_folder.h"

namespace {

// The song from its start, as libopenmpt renders it by itself: looping, no
// dither, 16-bit stereo at 44100 Hz.
std::vector<std::int16_t> RenderSong(std::size_t frames)
{
    std::ifstream in(std::string(DATA_DIR) + "/chiptune2.it", std::ios::binary);
    openmpt::module song(in);
    song.set_repeat_count(-1);
    song.ctl_set_integer("dither", 0);
    std::vector<std::int16_t> samples(frames * 2);
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t got =
            song.read_interleaved_stereo(44100, std::min<std::size_t>(frames - done, 4096), samples.data() + 2 * done);
        if (got == 0)
            break;
        done += got;
    }
    return samples;
}

TEST(CapturedSound, IsTheSongForExactlyTheCapturedTime)
{
    ReleaseFolder release;
    ScratchFolder out;
    const RunResult run = RunIntro(release.Path(), {"--capture", out.Path() + "/", "--seconds", "1.5", "--fps", "24"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Wav sound = ReadWav(out / "audio.wav");
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_EQ(sound.channels, 2);
    ASSERT_EQ(sound.samples.size(), 66150u * 2) << "1.5 s";
    EXPECT_EQ(sound.samples, RenderSong(66150)) << "the frames' slices join into the song without a gap";
}

// Frame k carries the samples from round(k * 44100 / fps): at 11 fps,
// Escape at 0.5 s ends the capture before frame 6, at sample
// round(6 * 44100 / 11) = round(24054.5...) = 24055.
TEST(CapturedSound, EndsWithTheLastFrameWhenEscapeEndsTheCapture)
{
    ReleaseFolder release;
    ScratchFolder out;
    const RunResult run =
        RunIntro(release.Path(), {"--capture", out.Path() + "/", "--fps", "11", "--keys", "0.5:Escape"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(CapturedFrameCount(out.Path()), 6);
    const Wav sound = ReadWav(out / "audio.wav");
    ASSERT_EQ(sound.samples.size(), 24055u * 2);
    EXPECT_EQ(sound.samples, RenderSong(24055));
}

}  // namespace
