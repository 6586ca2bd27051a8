// The command line as a user meets it: help and version, a usage error, the
// release folder, and how they combine with a capture. Run headless; the
// window options are judged in a real X server (tests/e2e).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"
#include "release_folder.h"

namespace {

namespace fs = std::filesystem;

int LineCount(const std::string& text)
{
    int lines = 0;
    for (const char c : text)
        lines += c == '\n';
    return lines;
}

TEST(CommandLine, HelpAndVersionPrintOnStandardOutputAndExitZero)
{
    ScratchFolder folder;
    for (const char* option : {"--help", "--version"}) {
        const RunResult run = RunIntro(folder.Path(), {option});
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_EQ(run.output, "") << option << " wrote on stderr";
    }
    const std::string help = CommandOutput(std::string(INTRO_BINARY) + " --help");
    EXPECT_EQ(help.rfind("usage: readme-intro [OPTIONS] [RELEASE_DIR]\n", 0), 0u) << help;
    for (const char* text : {"--scale N", "--fullscreen", "--capture OUT", "--pack OUT", "--check", "--json", "--watch",
                             "Linux only", "--help", "--version", "1 to 8", "1 to 1000", "default 20", "at most 86400",
                             "default 60", "pelgar2.txt", "artwork.png", "chiptune2.it"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    EXPECT_EQ(CommandOutput(std::string(INTRO_BINARY) + " --version"), "readme-intro " INTRO_VERSION "\n");
}

// The parser's reasons are judged in-process (tests/platform/linux); this is
// what the process makes of one, with a capture asked for that must not
// start.
TEST(CommandLine, AUsageErrorPrintsItsReasonABlankLineAndTheUsageOnStandardErrorAndExitsTwo)
{
    ScratchFolder folder;
    const RunResult run = RunIntro(folder.Path(), {"--capture", "f/", "--fp", "30"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output,
              "readme-intro: unknown option \"--fp\"\n\n" + CommandOutput(std::string(INTRO_BINARY) + " --help"));
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(CommandLine, AReleaseFolderThatIsNoFolderGetsOneLineAndExitOne)
{
    ScratchFolder folder;
    std::ofstream(folder / "file") << "not a folder";
    for (const std::string& target : {folder / "missing", folder / "file", folder / "file/below"}) {
        const RunResult run = RunIntro(folder.Path(), {target});
        EXPECT_EQ(run.exitCode, 1) << target;
        EXPECT_EQ(LineCount(run.output), 1) << run.output;
        EXPECT_NE(run.output.find("\"" + target + "\""), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("usage"), std::string::npos) << run.output;
    }
}

// A watch follows a folder, so a file named instead is a usage error, found
// before any window opens; a folder that is missing is the same one line as
// without --watch.
TEST(CommandLine, AWatchOfAFileIsAUsageErrorAndOfAMissingFolderTheUsualLine)
{
    ScratchFolder folder;
    std::ofstream(folder / "file") << "not a folder";
    const RunResult file = RunIntro(folder.Path(), {"--watch", folder / "file"});
    EXPECT_EQ(file.exitCode, 2);
    EXPECT_EQ(file.output, "readme-intro: --watch follows a folder, and \"" + (folder / "file") + "\" is not one\n\n" +
                               CommandOutput(std::string(INTRO_BINARY) + " --help"));

    const RunResult missing = RunIntro(folder.Path(), {"--watch", folder / "missing"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(LineCount(missing.output), 1) << missing.output;
}

// A capture named from where the user stands, of the release named on the
// command line: the same frames as a capture made inside the release.
TEST(CommandLine, AReleaseFolderCombinesWithACaptureNamedFromWhereTheUserStands)
{
    ReleaseFolder release;
    ScratchFolder here;
    const std::vector<std::string> capture = {"--capture", "frames/", "--seconds", "0.05"};
    std::vector<std::string> args = capture;
    args.insert(args.begin(), release.Path());
    const RunResult run = RunIntro(here.Path(), args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(fs::exists(release.Path() + "/frames")) << "written into the release";
    const auto shown = FileBytes(here / "frames/frame-000000.png");
    ASSERT_FALSE(shown.empty());

    ScratchFolder inside;
    ASSERT_EQ(RunIntro(release.Path(), {"--capture", inside / "frames/", "--seconds", "0.05"}).exitCode, 0);
    EXPECT_EQ(shown, FileBytes(inside / "frames/frame-000000.png"));
}

TEST(CommandLine, AFolderWithNoneOfTheReleaseFilesIsSaidOnceAndStillShown)
{
    ScratchFolder empty;
    ScratchFolder out;
    const RunResult run = RunIntro(out.Path(), {empty.Path(), "--capture", "f/", "--seconds", "0.05"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(LineCount(run.output), 1) << run.output;
    EXPECT_NE(run.output.find("none of pelgar2.txt, artwork.png and chiptune2.it"), std::string::npos) << run.output;
    EXPECT_EQ(CapturedFrameCount(out / "f"), 3);

    ReleaseFolder onlyTheText({"pelgar2.txt"});
    const RunResult partial = RunIntro(onlyTheText.Path(), {"--capture", out / "g/", "--seconds", "0.05"});
    EXPECT_EQ(partial.exitCode, 0);
    EXPECT_EQ(partial.output, "");
}

}  // namespace
