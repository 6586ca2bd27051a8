// --pack as a user meets it: what a packed file holds, the files a release
// lacks, and the mistakes that leave no file behind. The players here are
// stand-ins in a folder named by READMEINTRO_PLAYERS; the real ones are run
// packed under Wine (tests/wine) and in Chromium (tests/web).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string PAGE_MARKER = "<!-- readme-intro release -->";

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// A release folder of two files, stand-in players, and a place for the output.
struct PackSetup {
    ScratchFolder release;
    ScratchFolder players;
    ScratchFolder out;
    RunOptions options;

    PackSetup()
    {
        Write(release / "pelgar2.txt", "A readme of the test's own\r\n");
        Write(release / "chiptune2.it", std::string("IMPM") + std::string(60, '\x01'));
        Write(players / "readme-intro.exe", "MZ a stand-in Windows player");
        Write(players / "readme-intro-player.html", "<html><body>\n" + PAGE_MARKER + "\n</body></html>\n");
        options.env["READMEINTRO_PLAYERS"] = players.Path();
    }
};

TEST(Pack, AnExeIsThePlayerWithTheFilesAppendedAndSaysWhatItLeftOut)
{
    PackSetup setup;
    const RunResult run = RunIntro(setup.out.Path(), {"--pack", "given.EXE", setup.release.Path()}, setup.options);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "readme-intro: packing without artwork.png: it is not in \"" + setup.release.Path() + "\"\n");

    const std::vector<std::uint8_t> packed = FileBytes(setup.out / "given.EXE");
    const std::string player = "MZ a stand-in Windows player";
    ASSERT_GT(packed.size(), player.size() + 20);
    EXPECT_EQ(Text(packed).substr(0, player.size()), player);
    // The trailer: magic, two entries, their size, and everything between
    // the player and the trailer is theirs.
    const std::size_t trailer = packed.size() - 20;
    EXPECT_EQ(Text(packed).substr(trailer, 8), std::string("RIPACK1\0", 8));
    EXPECT_EQ(Le32(packed, trailer + 8), 2u);
    EXPECT_EQ(Le32(packed, trailer + 12), trailer - player.size());
    const std::string entries = Text(packed).substr(player.size(), trailer - player.size());
    EXPECT_EQ(entries.substr(0, 1 + 11 + 4), std::string("\x0bpelgar2.txt\x1c\0\0\0", 16));
    EXPECT_NE(entries.find("A readme of the test's own\r\n"), std::string::npos);
    // 64 bytes of module: its length is '@', 0, 0, 0.
    const std::string module("\x0c"
                             "chiptune2.it@\0\0\0IMPM",
                             21);
    EXPECT_NE(entries.find(module), std::string::npos);
}

TEST(Pack, APageCarriesTheExesPayloadInBase64WhereItsMarkerWas)
{
    PackSetup setup;
    for (const char* out : {"packed.exe", "packed.html"}) {
        const RunResult run = RunIntro(setup.release.Path(), {"--pack", setup.out / out}, setup.options);
        ASSERT_EQ(run.exitCode, 0) << out << ": " << run.output;
    }
    // The exe's payload is all it holds after the stand-in player; base64(1)
    // gives its text.
    const std::string exe = Text(FileBytes(setup.out / "packed.exe"));
    const std::string player = "MZ a stand-in Windows player";
    ASSERT_GT(exe.size(), player.size() + 20);
    Write(setup.out / "payload", exe.substr(player.size()));
    const std::string base64 = CommandOutput("base64 -w0 '" + setup.out / "payload" + "'");
    ASSERT_FALSE(base64.empty());
    EXPECT_EQ(Text(FileBytes(setup.out / "packed.html")),
              "<html><body>\n<script type=\"application/octet-stream\" id=\"readme-intro-release\">" + base64 +
                  "</script>\n</body></html>\n");
}

// A file that is neither .exe nor .html, or --pack with another option, is a
// usage error, judged with the parser (tests/platform/linux).
TEST(Pack, MistakesExitOneWithTheReasonAndLeaveNoFile)
{
    PackSetup setup;
    ScratchFolder empty;
    ScratchFolder noPlayers;
    // A web player whose fonts element is not base64 (a digit is '*').
    ScratchFolder damagedPlayer;
    Write(damagedPlayer / "readme-intro-player.html",
          "<html><body>\n" + PAGE_MARKER +
              "\n<script type=\"application/octet-stream\" id=\"readme-intro-fonts\">H4sI*</script>\n</body></html>\n");
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string players;
        const char* says;
    } cases[] = {
        {"no such folder", {"--pack", "x.exe", empty / "missing"}, setup.players.Path(), "no release folder"},
        {"a folder of none of the files",
         {"--pack", "x.exe", empty.Path()},
         setup.players.Path(),
         "there is nothing to pack"},
        {"no Windows player", {"--pack", "x.exe", setup.release.Path()}, noPlayers.Path(), "scripts/windows.sh"},
        {"no web player", {"--pack", "x.html", setup.release.Path()}, noPlayers.Path(), "scripts/web.sh"},
        {"a web player whose fonts are damaged",
         {"--pack", "x.html", setup.release.Path()},
         damagedPlayer.Path(),
         "the player's fonts are damaged (it is not base64)"},
        {"a folder that cannot be written",
         {"--pack", setup.out / "missing/x.exe", setup.release.Path()},
         setup.players.Path(),
         "cannot write"},
    };
    for (const auto& c : cases) {
        RunOptions options;
        options.env["READMEINTRO_PLAYERS"] = c.players;
        const RunResult run = RunIntro(setup.out.Path(), c.args, options);
        EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.name << ": " << run.output;
        EXPECT_TRUE(fs::is_empty(setup.out.Path())) << c.name << " left a file behind";
    }
}

}  // namespace
