// The capture's outputs: video files, the same bits every time, scaled
// frames, what a video site keeps, no display needed, the progress line, and
// every way OUT can be wrong. Bad options are the parser's
// (tests/platform/linux).
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"
#include "release_folder.h"

namespace fs = std::filesystem;

namespace {

// Keeps spaces and shell characters in a path literal. The path itself must hold no single quote,
// which would end the quoting.
std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

// Every decoded frame of a video as 8-bit RGB, one after the other.
std::string DecodedFrames(const std::string& video)
{
    // With 640 x 480 pixels a frame takes 921600 bytes, so frame n starts at byte 921600 * n.
    return CommandOutput("ffmpeg -loglevel error -i " + Quoted(video) + " -f rawvideo -pix_fmt rgb24 -");
}

std::string DecodedSound(const std::string& media)
{
    // Decoded to 16-bit samples whatever the codec was, so a compressed track can be compared with
    // the WAV; a stereo pair takes 4 bytes.
    return CommandOutput("ffmpeg -loglevel error -i " + Quoted(media) + " -f s16le -acodec pcm_s16le -");
}

std::string FolderFrames(const std::string& folder)
{
    // The PNG frames go through the same decoder and pixel format as DecodedFrames, which makes
    // the two strings comparable byte for byte.
    return CommandOutput("ffmpeg -loglevel error -framerate 30 -i " + Quoted(folder + "/frame-%06d.png") +
                         " -f rawvideo -pix_fmt rgb24 -");
}

// The video stream's codec, size and frame count, then the sound stream's
// codec and rate.
std::string Streams(const std::string& media)
{
    // The output is bare values separated by commas, one line a stream. Counting frames makes
    // ffprobe read the whole stream instead of relying on what the container's header says.
    const std::string probe = "ffprobe -v error -of csv=p=0 ";
    return CommandOutput(probe +
                         "-count_frames -select_streams v -show_entries "
                         "stream=codec_name,width,height,nb_read_frames " +
                         Quoted(media)) +
           CommandOutput(probe + "-select_streams a -show_entries stream=codec_name,sample_rate " + Quoted(media));
}

// At 30 fps the turns start at frames 6 and 27, so the comparison covers changing pages as well as
// still ones.
const std::vector<std::string> KEYS = {"--keys", "0.2:Right,0.9:Right"};

TEST(CaptureOutput, MkvIsTheFramesLosslessAndBothAreTheSameEveryTime)
{
    ReleaseFolder release;
    ScratchFolder out;
    // The four runs share these arguments and differ in their target alone.
    std::vector<std::string> args = {"--fps", "30", "--seconds", "1.5"};
    args.insert(args.end(), KEYS.begin(), KEYS.end());
    for (const char* target : {"a.mkv", "b.mkv", "frames/", "again/"}) {
        std::vector<std::string> run = {"--capture", out / target};
        run.insert(run.end(), args.begin(), args.end());
        const RunResult result = RunIntro(release.Path(), run);
        ASSERT_EQ(result.exitCode, 0) << target << ": " << result.output;
    }
    EXPECT_EQ(Streams(out / "a.mkv"), "h264,640,480,45\nflac,44100\n");
    // The whole files are compared, so anything that varies between runs, such as a time of
    // writing in the container, would fail here.
    EXPECT_EQ(FileBytes(out / "a.mkv"), FileBytes(out / "b.mkv"));
    const std::string frames = FolderFrames(out / "frames");
    // 45 frames of raw RGB. Without this check two empty outputs would compare as equal.
    ASSERT_EQ(frames.size(), 640u * 480 * 3 * 45);
    // EXPECT_TRUE on the comparison, since EXPECT_EQ would print some 41 million bytes when it
    // fails.
    EXPECT_TRUE(DecodedFrames(out / "a.mkv") == frames) << "the video decodes to the PNG frames, bit for bit";
    const std::string sound = DecodedSound(out / "frames/audio.wav");
    // 1.5 s is 66150 samples a channel, 4 bytes for each stereo pair.
    ASSERT_EQ(sound.size(), 66150u * 4);
    EXPECT_TRUE(DecodedSound(out / "a.mkv") == sound);
    // The loop below goes through the first folder and would not notice extra frames in the
    // second.
    ASSERT_EQ(CapturedFrameCount(out / "again"), 45);
    // The folder holds audio.wav beside the frames, so the sound is compared here too.
    for (const auto& entry : fs::directory_iterator(out / "frames")) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(FileBytes(entry.path().string()), FileBytes(out / ("again/" + name))) << name;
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
    // No --fps is given: 60 frames in one second show the default rate.
    EXPECT_EQ(Streams(out / "clip.mp4"), "h264,640,480,60\naac,44100\n");
    // Opus works at 48000 Hz, so the sound has been resampled from 44100.
    EXPECT_EQ(Streams(out / "clip.webm"), "vp9,640,480,60\nopus,48000\n");
    // Lossy, but close: the mean error over the first frame is small.
    const std::string mp4 = DecodedFrames(out / "clip.mp4");
    // The loop below reads one whole frame from this string.
    ASSERT_GE(mp4.size(), 640u * 480 * 3);
    ASSERT_EQ(RunIntro(release.Path(), {"--capture", out / "frames/", "--seconds", "0.02"}).exitCode, 0);
    const RgbImage first = CapturedFrame(out / "frames", 0);
    double error = 0;
    // The string holds char, which may be signed; without the cast a byte of 255 would count as
    // -1.
    for (std::size_t i = 0; i < first.rgb.size(); ++i)
        error += std::abs(static_cast<int>(first.rgb[i]) - static_cast<std::uint8_t>(mp4[i]));
    EXPECT_LT(error / first.rgb.size(), 6.0);
}

// Each frame's PSNR in dB against the PNG frames of the same request, by
// ffmpeg's psnr filter over 8-bit RGB, frame by frame.
std::vector<double> FramePsnr(const std::string& video, const std::string& frames, int fps)
{
    const std::string rate = std::to_string(fps);
    // Both inputs are stamped with their frame number, so frame k is compared with frame k even
    // where the container rounds its times, as 1/30 s does not fit whole milliseconds. The
    // statistics go to standard output, which is what CommandOutput returns.
    const std::string stats = CommandOutput("ffmpeg -loglevel error -i " + Quoted(video) + " -framerate " + rate +
                                            " -i " + Quoted(frames + "/frame-%06d.png") + " -lavfi '[0:v]settb=1/" +
                                            rate + ",setpts=N,format=rgb24[a];[1:v]settb=1/" + rate +
                                            ",setpts=N,format=rgb24[b];[a][b]psnr=stats_file=-' -f null -");
    std::vector<double> psnr;
    std::istringstream lines(stats);
    // A line of statistics is several name:value words; the others are passed over. The name with
    // its colon is 9 characters long. Identical frames are reported as "inf", stored as 1000 so
    // that they pass a lower bound.
    for (std::string word; lines >> word;)
        if (word.rfind("psnr_avg:", 0) == 0)
            psnr.push_back(word.substr(9) == "inf" ? 1000.0 : std::stod(word.substr(9)));
    return psnr;
}

TEST(CaptureOutput, ScaledFramesAreBlocksOfTheProgramsPixels)
{
    ReleaseFolder release;
    ScratchFolder out;
    // Ten frames, with the page turn starting at frame 2.
    const std::vector<std::string> args = {"--fps", "20", "--seconds", "0.5", "--keys", "0.1:Right"};
    for (const auto& [target, scale] : std::vector<std::pair<std::string, std::string>>{
             {"one/", "1"}, {"auto/", "auto"}, {"three/", "3"}, {"two.mkv", "2"}}) {
        std::vector<std::string> run = {"--capture", out / target, "--scale", scale};
        run.insert(run.end(), args.begin(), args.end());
        const RunResult result = RunIntro(release.Path(), run);
        ASSERT_EQ(result.exitCode, 0) << target << ": " << result.output;
    }
    ASSERT_EQ(CapturedFrameCount(out / "three"), 10);
    for (int k = 0; k < 10; ++k) {
        const RgbImage one = CapturedFrame(out / "one", k);
        const RgbImage three = CapturedFrame(out / "three", k);
        ASSERT_EQ(one.width, 640);
        EXPECT_TRUE(CapturedFrame(out / "auto", k).rgb == one.rgb) << "frame " << k << ": auto is the program's size";
        ASSERT_EQ(three.width, 1920);
        ASSERT_EQ(three.height, 1440);
        // Mismatches are counted and judged once a frame, since a check for each of 2764800 pixels
        // would flood the output. Columns 3, 4 and 5 of the large frame must all equal column 1 of
        // the small one.
        int wrong = 0;
        for (int y = 0; y < three.height; ++y)
            for (int x = 0; x < three.width; ++x)
                wrong += std::memcmp(three.At(x, y), one.At(x / 3, y / 3), 3) != 0;
        EXPECT_EQ(wrong, 0) << "frame " << k;
    }
    // Scaling reaches video files too: 640 x 480 doubled, with the frame count unchanged.
    EXPECT_EQ(Streams(out / "two.mkv"), "h264,1280,960,10\nflac,44100\n");
}

// At --scale 2 every 2 x 2 block has its own chroma sample, so 4:2:0 video
// keeps the artwork's dither and the fades.
TEST(CaptureOutput, VideoAtScaleTwoKeepsEveryFrameAbove38dBAndIsTheSameEveryTime)
{
    ReleaseFolder release;
    ScratchFolder out;
    // The turn starts at frame 3 of 30, which puts the fade among the frames judged.
    const std::vector<std::string> args = {"--scale", "2", "--fps", "30", "--seconds", "1", "--keys", "0.1:Right"};
    for (const char* target : {"frames/", "a.mp4", "b.mp4", "a.webm", "b.webm"}) {
        std::vector<std::string> run = {"--capture", out / target};
        run.insert(run.end(), args.begin(), args.end());
        const RunResult result = RunIntro(release.Path(), run);
        ASSERT_EQ(result.exitCode, 0) << target << ": " << result.output;
    }
    // Confirms that the MP4 really has halved chroma; otherwise the PSNR bound would say nothing
    // about it.
    EXPECT_EQ(CommandOutput("ffprobe -v error -of csv=p=0 -select_streams v -show_entries stream=pix_fmt " +
                            Quoted(out / "a.mp4")),
              "yuv420p\n");
    for (const char* video : {"a.mp4", "a.webm"}) {
        const std::vector<double> psnr = FramePsnr(out / video, out / "frames", 30);
        ASSERT_EQ(psnr.size(), 30u) << video;
        // Judged frame by frame, because an average could hide one bad fade frame among many still
        // ones.
        for (std::size_t k = 0; k < psnr.size(); ++k)
            EXPECT_GE(psnr[k], 38.0) << video << " frame " << k;
    }
    EXPECT_EQ(FileBytes(out / "a.mp4"), FileBytes(out / "b.mp4"));
    EXPECT_EQ(FileBytes(out / "a.webm"), FileBytes(out / "b.webm"));
}

TEST(CaptureOutput, NeedsNoDisplayNoSoundDeviceAndPrintsNothingWithoutATerminal)
{
    ReleaseFolder release;
    ScratchFolder out;
    RunOptions options;
    // With these empty, a run that tried to open a window or a sound device would have nothing to
    // connect to.
    options.env = {{"DISPLAY", ""},
                   {"WAYLAND_DISPLAY", ""},
                   {"SDL_VIDEODRIVER", ""},
                   {"SDL_AUDIODRIVER", ""},
                   {"XDG_RUNTIME_DIR", ""}};
    const RunResult run = RunIntro(release.Path(), {"--capture", out / "f/", "--seconds", "0.1"}, options);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "") << "stderr is not a terminal";
    // 0.1 s at the default 60 fps.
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
    // The carriage return takes the cursor back, so each update overwrites the one before. The
    // speed between this text and the next varies, hence two searches.
    EXPECT_NE(run.output.find("\rcapture: 60/60 frames  100%"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("fps  ETA 0:00"), std::string::npos) << run.output;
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
        EXPECT_EQ(run.exitCode, 1) << target;
        EXPECT_NE(run.output.find("cannot write \"" + target + "\": "), std::string::npos) << run.output;
        // A target that cannot be written is reported on its own, without the help that a wrong
        // option would bring.
        EXPECT_EQ(run.output.find("usage"), std::string::npos) << run.output;
    }
    // Checked after all the targets: neither the missing parent folders nor an empty clip.avi may
    // have been made on the way.
    EXPECT_TRUE(fs::is_empty(out.Path()));
}

// A limit on file sizes fails the writes as a full disk does.
TEST(CaptureOutput, AFullDiskEndsTheCaptureAndRemovesWhatWasWritten)
{
    ReleaseFolder release;
    for (const char* target : {"clip.mkv", "frames/", "clip.webm"}) {
        // A new folder for each target, so that the check for emptiness below concerns this run
        // alone.
        ScratchFolder out;
        RunOptions options;
        // The limit is per file. Two seconds of 16-bit stereo are 352800 bytes, so the WAV beside
        // the frames cannot fit under it.
        options.fileSizeLimit = 100 * 1000;
        const RunResult run = RunIntro(release.Path(), {"--capture", out / target, "--seconds", "2"}, options);
        EXPECT_EQ(run.exitCode, 1) << target;
        EXPECT_NE(run.output.find("cannot write \"" + (out / target) + "\": "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("nothing was kept"), std::string::npos) << run.output;
        // For "frames/" the folder made by the capture must be gone as well, not just its files.
        EXPECT_TRUE(fs::is_empty(out.Path())) << target;
    }
}

}  // namespace
