// The capture's outputs: video files, the same bits every time, no display
// needed, the progress line, and every way OUT or the options can be wrong.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture_run.h"
#include "release_folder.h"

namespace fs = std::filesystem;

namespace {

// Makes the path one shell word, spaces included; the path itself must hold no single quote.
std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

// Every decoded frame of a video as 8-bit RGB, one after the other.
std::string DecodedFrames(const std::string& video)
{
    return CommandOutput("ffmpeg -loglevel error -i " + Quoted(video) + " -f rawvideo -pix_fmt rgb24 -");
}

// Gives raw 16-bit little-endian samples with the channels interleaved, so a stereo sample frame
// takes 4 bytes. It reads a WAV file as well as the sound track of a video.
std::string DecodedSound(const std::string& media)
{
    return CommandOutput("ffmpeg -loglevel error -i " + Quoted(media) + " -f s16le -acodec pcm_s16le -");
}

// The pattern expects six-digit frame numbers without gaps. The rate only sets timestamps here:
// each PNG comes out once, in the same RGB layout as DecodedFrames, so the two strings can be
// compared directly.
std::string FolderFrames(const std::string& folder)
{
    return CommandOutput("ffmpeg -loglevel error -framerate 30 -i " + Quoted(folder + "/frame-%06d.png") +
                         " -f rawvideo -pix_fmt rgb24 -");
}

// The video stream's codec, size and frame count, then the sound stream's
// codec and rate.
std::string Streams(const std::string& media)
{
    // Section names are dropped from the csv, leaving one comma-separated line for each stream.
    // The frames are counted by decoding them, not taken from a figure in the container's header.
    const std::string probe = "ffprobe -v error -of csv=p=0 ";
    return CommandOutput(probe +
                         "-count_frames -select_streams v -show_entries "
                         "stream=codec_name,width,height,nb_read_frames " +
                         Quoted(media)) +
           CommandOutput(probe + "-select_streams a -show_entries stream=codec_name,sample_rate " + Quoted(media));
}

const std::vector<std::string> KEYS = {"--keys", "0.2:Right,0.9:Right"};

TEST(CaptureOutput, MkvIsLosslessAndTheSameEveryTime)
{
    ReleaseFolder release;
    ScratchFolder out;
    std::vector<std::string> args = {"--fps", "30", "--seconds", "1.5"};
    args.insert(args.end(), KEYS.begin(), KEYS.end());
    // The same options run three times: two videos to compare with each other, and a folder of PNG
    // frames with a WAV file as the reference for their content.
    for (const char* target : {"a.mkv", "b.mkv", "frames/"}) {
        std::vector<std::string> run = {"--capture", out / target};
        run.insert(run.end(), args.begin(), args.end());
        const RunResult result = RunIntro(release.Path(), run);
        ASSERT_EQ(result.exitCode, 0) << target << ": " << result.output;
    }
    // 1.5 s at 30 frames a second is 45 frames.
    EXPECT_EQ(Streams(out / "a.mkv"), "ffv1,640,480,45\nflac,44100\n");
    EXPECT_EQ(FileBytes(out / "a.mkv"), FileBytes(out / "b.mkv"));
    const std::string frames = FolderFrames(out / "frames");
    ASSERT_EQ(frames.size(), 640u * 480 * 3 * 45);
    // The strings are compared inside EXPECT_TRUE because EXPECT_EQ would print both on a
    // mismatch, and each is 640 * 480 * 3 * 45 = 41,472,000 bytes long.
    EXPECT_TRUE(DecodedFrames(out / "a.mkv") == frames) << "the video decodes to the PNG frames, bit for bit";
    const std::string sound = DecodedSound(out / "frames/audio.wav");
    // 1.5 s at 44100 Hz is 66150 sample frames, each of two 16-bit channels.
    ASSERT_EQ(sound.size(), 66150u * 4);
    EXPECT_TRUE(DecodedSound(out / "a.mkv") == sound);
}

TEST(CaptureOutput, FoldersAreTheSameEveryTime)
{
    ReleaseFolder release;
    ScratchFolder out;
    for (const char* target : {"one/", "two/"}) {
        std::vector<std::string> run = {"--capture", out / target, "--fps", "20", "--seconds", "1.2"};
        run.insert(run.end(), KEYS.begin(), KEYS.end());
        ASSERT_EQ(RunIntro(release.Path(), run).exitCode, 0);
    }
    // 1.2 s at 20 frames a second. The count also keeps the loop below from passing on an empty
    // folder.
    ASSERT_EQ(CapturedFrameCount(out / "one"), 24);
    for (const auto& entry : fs::directory_iterator(out / "one")) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(FileBytes(entry.path().string()), FileBytes(out / ("two/" + name))) << name;
    }
}

TEST(CaptureOutput, Mp4AndWebmCarryTheirCodecs)
{
    ReleaseFolder release;
    ScratchFolder out;
    for (const char* target : {"clip.mp4", "clip.webm"}) {
        const RunResult result = RunIntro(release.Path(), {"--capture", out / target, "--seconds", "1"});
        ASSERT_EQ(result.exitCode, 0) << target << ": " << result.output;
    }
    // No --fps is given, so the 60 frames in one second also pin the default rate.
    EXPECT_EQ(Streams(out / "clip.mp4"), "h264,640,480,60\naac,44100\n");
    // Opus decodes at 48 kHz, so the sound's 44100 Hz does not survive in this container.
    EXPECT_EQ(Streams(out / "clip.webm"), "vp9,640,480,60\nopus,48000\n");
    // Lossy, but close: the mean error over the first frame is small.
    const std::string mp4 = DecodedFrames(out / "clip.mp4");
    // The loop below reads one whole frame from the decoded video, so a shorter string must stop
    // the test here.
    ASSERT_GE(mp4.size(), 640u * 480 * 3);
    // At the default 60 frames a second 0.02 s is 1.2 frame times, enough for frame 0, the only
    // one compared.
    ASSERT_EQ(RunIntro(release.Path(), {"--capture", out / "frames/", "--seconds", "0.02"}).exitCode, 0);
    const RgbImage first = CapturedFrame(out / "frames", 0);
    double error = 0;
    // The decoded bytes are plain char, which may be signed: without the cast to uint8_t a value
    // of 200 could read as -56 and spoil the error.
    for (std::size_t i = 0; i < first.rgb.size(); ++i)
        error += std::abs(static_cast<int>(first.rgb[i]) - static_cast<std::uint8_t>(mp4[i]));
    // The limit is a mean difference for each colour byte, on a scale of 0 to 255.
    EXPECT_LT(error / first.rgb.size(), 6.0);
}

TEST(CaptureOutput, NeedsNoDisplayNoSoundDeviceAndPrintsNothingWithoutATerminal)
{
    ReleaseFolder release;
    ScratchFolder out;
    RunOptions options;
    // Blanks the variables that could point SDL or a sound library at a display, a driver or a
    // session server.
    options.env = {{"DISPLAY", ""},
                   {"WAYLAND_DISPLAY", ""},
                   {"SDL_VIDEODRIVER", ""},
                   {"SDL_AUDIODRIVER", ""},
                   {"XDG_RUNTIME_DIR", ""}};
    const RunResult run = RunIntro(release.Path(), {"--capture", out / "f/", "--seconds", "0.1"}, options);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "") << "stderr is not a terminal";
    EXPECT_EQ(CapturedFrameCount(out / "f"), 6);
}

TEST(CaptureOutput, ShowsProgressOnATerminal)
{
    ReleaseFolder release;
    ScratchFolder out;
    RunOptions options;
    options.terminal = true;
    const RunResult run = RunIntro(release.Path(), {"--capture", out / "f/", "--seconds", "1"}, options);
    EXPECT_EQ(run.exitCode, 0);
    // The leading carriage return redraws the line in place, so the output holds every earlier
    // state as well and the last one has to be searched for.
    EXPECT_NE(run.output.find("\rcapture: 60/60 frames  100%"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("fps  ETA 0:00"), std::string::npos) << run.output;
}

TEST(CaptureOutput, BadOptionsPrintUsageAndWriteNothing)
{
    // Several cases sit just past a limit, such as 1001 frames a second or 86400.5 seconds. Others
    // are well-formed numbers in a notation that is refused, such as 12.5 for the rate or 1e3 for
    // the length. The last two give capture options without --capture.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--capture"},
        {"--capture", ""},
        {"--capture", "OUT/", "--fps", "0"},
        {"--capture", "OUT/", "--fps", "1001"},
        {"--capture", "OUT/", "--fps", "12.5"},
        {"--capture", "OUT/", "--fps"},
        {"--capture", "OUT/", "--seconds", "0"},
        {"--capture", "OUT/", "--seconds", "-1"},
        {"--capture", "OUT/", "--seconds", "86400.5"},
        {"--capture", "OUT/", "--seconds", "1e3"},
        {"--capture", "OUT/", "--seconds", "0.0000000001"},
        {"--capture", "OUT/", "--keys", "1:Up"},
        {"--capture", "OUT/", "--keys", "Right"},
        {"--capture", "OUT/", "--keys", "1:Right,,2:Left"},
        {"--capture", "OUT/", "--keys", "-1:Left"},
        {"--capture", "OUT/", "--keys", ""},
        {"--seconds", "5"},
        {"--keys", "1:Right"},
    };
    for (const auto& args : cases) {
        // Each case gets a new empty folder, so a file left by one cannot be blamed on another.
        ScratchFolder folder;
        const RunResult run = RunIntro(folder.Path(), args);
        // The brackets make an empty argument visible in a failure message.
        std::string shown;
        for (const std::string& a : args)
            shown += " [" + a + "]";
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_NE(run.output.find("usage: readme-intro"), std::string::npos) << shown << ": " << run.output;
        EXPECT_TRUE(fs::is_empty(folder.Path())) << shown << ": something was written";
    }
}

TEST(CaptureOutput, AnOutThatCannotBeWrittenIsNamedAndLeavesNothing)
{
    ReleaseFolder release;
    ScratchFolder out;
    const std::vector<std::string> unwritable = {
        out / "missing/clip.mkv",  // no such parent folder
        out / "missing/deeper/",   // a folder is made one level only
        out / "clip.avi",          // not a folder, not a listed container
        "/proc/clip.mkv",          // a place no one may write, root included
        "/proc/frames/",
    };
    for (const std::string& target : unwritable) {
        const RunResult run = RunIntro(release.Path(), {"--capture", target, "--seconds", "0.1"});
        // Exit code 1 and no usage text set a failed output apart from bad options, which end with
        // 2.
        EXPECT_EQ(run.exitCode, 1) << target;
        EXPECT_NE(run.output.find("cannot write \"" + target + "\": "), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("usage"), std::string::npos) << run.output;
    }
    // Also shows that the missing parent folder was not made along the way.
    EXPECT_TRUE(fs::is_empty(out.Path()));
}

// A limit on file sizes fails the writes as a full disk does.
TEST(CaptureOutput, AFullDiskEndsTheCaptureAndRemovesWhatWasWritten)
{
    ReleaseFolder release;
    // A video, a folder and a second container, because cleaning up a single file and a folder of
    // many differ. Each gets its own output folder, so the emptiness check speaks for that target
    // alone.
    for (const char* target : {"clip.mkv", "frames/", "clip.webm"}) {
        ScratchFolder out;
        RunOptions options;
        // The limit holds for each file, not for the total. In the folder case the sound alone
        // passes it: 2 s * 44100 * 4 bytes is 352,800.
        options.fileSizeLimit = 100 * 1000;
        const RunResult run = RunIntro(release.Path(), {"--capture", out / target, "--seconds", "2"}, options);
        EXPECT_EQ(run.exitCode, 1) << target;
        EXPECT_NE(run.output.find("cannot write \"" + (out / target) + "\": "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("nothing was kept"), std::string::npos) << run.output;
        EXPECT_TRUE(fs::is_empty(out.Path())) << target;
    }
}

}  // namespace
