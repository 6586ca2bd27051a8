// The command line as the process entry reads it, in-process: what each
// accepted line asks for, why each rejected one is turned down, and that
// reading one line leaves nothing behind for the next.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_line.h"

namespace {

// Feeds argument lists to ParseCommandLine and checks the settings or the refusal that come back.
// Parse builds an argv from a list and returns the result, the filled-in CommandLine and the
// problem text together, and Shown prints the list when a check fails. Most tests walk a table of
// such lists, some for lines that must pass and some for lines that must fail with a given text.
// Every call starts from a fresh CommandLine, so a setting that leaks from one line to the next
// can only come from state the parser keeps outside it.
struct Parsed {
    bool ok = false;
    CommandLine line;
    std::string problem;
};

// Takes the list by value because it adds to it and hands out writable pointers into its strings.
// Those pointers die with this call, while the strings in Parsed are copies that outlive it.
Parsed Parse(std::vector<std::string> args)
{
    // Stands in the program name's place at argv[0], so the arguments proper start at index 1.
    // This must come before the pointers are taken, since inserting moves the strings.
    args.insert(args.begin(), "readme-intro");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // An argv ends in a null pointer that argc does not count, which is why the call below passes
    // args.size() and not argv.size().
    argv.push_back(nullptr);
    Parsed parsed;
    parsed.ok = ParseCommandLine(static_cast<int>(args.size()), argv.data(), &parsed.line, &parsed.problem);
    return parsed;
}

// Brackets make an empty argument visible: {"--capture", ""} comes out as " [--capture] []". The
// leading space lets it follow a word in a message directly.
std::string Shown(const std::vector<std::string>& args)
{
    std::string shown;
    for (const std::string& a : args)
        shown += " [" + a + "]";
    return shown;
}

struct Accepted {
    std::vector<std::string> args;
    std::string releaseDir;
    int scale;
    bool fullscreen;
    std::string out;  // "" for no capture
    // In nanoseconds, written as multiples of S.
    std::int64_t seconds;
    int fps;
    // The scale of the capture request, apart from the window's scale above. Rows that leave it
    // out expect 1.
    int captureScale = 1;
};

// One second in nanoseconds. "1.5" must give S + S / 2 = 1500000000, and the longest capture,
// 86400 * S, needs the 64-bit type.
constexpr std::int64_t S = 1000000000;

// The empty line shows the defaults: scale 0, which is also what "auto" gives, 20 seconds and 60
// frames a second. After "--" even "--scale" is a folder name, and so is a lone "-".
TEST(OptionParsing, AcceptedLinesAskForWhatTheySay)
{
    const Accepted cases[] = {
        {{}, "", 0, false, "", 20 * S, 60},
        {{"--scale=3"}, "", 3, false, "", 20 * S, 60},
        {{"--scale", "3"}, "", 3, false, "", 20 * S, 60},
        {{"--scale", "auto"}, "", 0, false, "", 20 * S, 60},
        {{"rel", "--scale", "8", "--fullscreen"}, "rel", 8, true, "", 20 * S, 60},
        {{"--fullscreen", "rel"}, "rel", 0, true, "", 20 * S, 60},
        {{"--", "--scale"}, "--scale", 0, false, "", 20 * S, 60},
        {{"--scale", "2", "--", "rel"}, "rel", 2, false, "", 20 * S, 60},
        {{"-"}, "-", 0, false, "", 20 * S, 60},
        {{"--fps=30", "rel", "--seconds", "1.5", "--capture", "o/"}, "rel", 0, false, "o/", S + S / 2, 30},
        {{"--capture=clip.mkv", "--fps", "1000", "--seconds=86400"}, "", 0, false, "clip.mkv", 86400 * S, 1000},
        {{"--capture", "o/", "--scale", "3"}, "", 3, false, "o/", 20 * S, 60, 3},
        {{"--scale=auto", "--capture", "o/"}, "", 0, false, "o/", 20 * S, 60, 1},
    };
    for (const Accepted& c : cases) {
        const Parsed p = Parse(c.args);
        // A rejected line ends the test here, as the settings checked below mean little without a
        // successful parse.
        ASSERT_TRUE(p.ok) << Shown(c.args) << ": " << p.problem;
        EXPECT_EQ(p.line.action, CommandLine::Action::Show) << Shown(c.args);
        EXPECT_EQ(p.line.releaseDir, c.releaseDir) << Shown(c.args);
        EXPECT_EQ(p.line.view.scale, c.scale) << Shown(c.args);
        EXPECT_EQ(p.line.view.fullscreen, c.fullscreen) << Shown(c.args);
        EXPECT_EQ(p.line.capture, !c.out.empty()) << Shown(c.args);
        EXPECT_EQ(p.line.request.out, c.out) << Shown(c.args);
        EXPECT_EQ(p.line.request.seconds, c.seconds) << Shown(c.args);
        EXPECT_EQ(p.line.request.fps, c.fps) << Shown(c.args);
        // "--scale 3" reaches the request only along with --capture; without it the request stays
        // at 1 while the view gets 3. With "auto" the view holds 0 but the request holds 1.
        EXPECT_EQ(p.line.request.scale, c.captureScale) << Shown(c.args);
    }
}

TEST(OptionParsing, CheckTakesAFolderAndJsonInAnyOrder)
{
    // The first entry spells out its type so that the compiler can deduce the list's; the others
    // then convert to it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--check", "rel"},
                                                 {"rel", "--json", "--check"},
                                                 {"--check", "--json", "--", "rel"}}) {
        const Parsed p = Parse(args);
        ASSERT_TRUE(p.ok) << Shown(args) << ": " << p.problem;
        EXPECT_TRUE(p.line.check) << Shown(args);
        // The two-argument line is the one without --json; the lines of three and four arguments
        // both have it.
        EXPECT_EQ(p.line.json, args.size() > 2) << Shown(args);
        EXPECT_EQ(p.line.releaseDir, "rel") << Shown(args);
        EXPECT_FALSE(p.line.pack || p.line.capture) << Shown(args);
    }
}

TEST(OptionParsing, WatchTakesAFolderAndTheWindowsOptions)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--watch", "rel"}, {"rel", "--scale", "2", "--watch", "--fullscreen"}}) {
        const Parsed p = Parse(args);
        ASSERT_TRUE(p.ok) << Shown(args) << ": " << p.problem;
        EXPECT_TRUE(p.line.watch) << Shown(args);
        EXPECT_EQ(p.line.releaseDir, "rel") << Shown(args);
        EXPECT_FALSE(p.line.pack || p.line.capture || p.line.check) << Shown(args);
    }
    // Watching stays off unless the line asks for it.
    EXPECT_FALSE(Parse({"rel"}).line.watch);
}

// Arguments are judged from left to right. Help or version ends the reading, so a later "--bogus",
// a bad scale or surplus folders go unnoticed, but an error that comes first has already failed
// the line.
TEST(OptionParsing, HelpAndVersionWinOverWhatFollowsThemButNotOverWhatCameBefore)
{
    EXPECT_EQ(Parse({"--help", "--bogus"}).line.action, CommandLine::Action::Help);
    EXPECT_EQ(Parse({"rel", "-h", "a", "b"}).line.action, CommandLine::Action::Help);
    EXPECT_EQ(Parse({"--version", "--scale", "0"}).line.action, CommandLine::Action::Version);
    EXPECT_FALSE(Parse({"--bogus", "--help"}).ok);
}

// Compares the whole message, so any change of wording has to be made here too. Where options
// clash, the order on the line may not matter: "--scale 2 --pack x.exe" names --scale although it
// came first. In "-xh" the unknown x is reported before h can ask for help.
TEST(OptionParsing, RejectedLinesSayWhy)
{
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        // Abbreviations, even unique ones, are no options.
        {{"--sca", "3"}, "unknown option \"--sca\""},
        {{"--sca=3"}, "unknown option \"--sca\""},
        {{"--full"}, "unknown option \"--full\""},
        {{"--f"}, "unknown option \"--f\""},
        {{"--capture", "o/", "--fp", "30"}, "unknown option \"--fp\""},
        {{"--bogus=1"}, "unknown option \"--bogus\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"-xh"}, "unknown option \"-x\""},
        {{"--scale"}, "--scale needs a value"},
        {{"--capture", "o/", "--keys"}, "--keys needs a value"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--help=1"}, "--help takes no value"},
        {{"a", "b"}, "one release folder at most, not \"a\" and \"b\""},
        {{"a", "--", "b"}, "one release folder at most, not \"a\" and \"b\""},
        {{".", "--", "."}, "one release folder at most, not \".\" and \".\""},
        {{"--capture"}, "--capture needs a value"},
        {{"--capture", "o/", "--fps"}, "--fps needs a value"},
        {{"--capture", ""}, "--capture needs a folder or file name"},
        {{"--fullscreen", "--capture", "o/"}, "--fullscreen is for the window, and a capture shows none"},
        {{"--fps", "30"}, "--fps goes with --capture"},
        {{"--seconds", "5"}, "--seconds goes with --capture"},
        {{"--keys", "1:Right"}, "--keys goes with --capture"},
        {{"--pack", "x.zip"}, "--pack makes a .exe or a .html file, not \"x.zip\""},
        {{"--pack", "x"}, "--pack makes a .exe or a .html file, not \"x\""},
        {{"--pack", "x.exe", "--capture", "y/"}, "--pack takes no other option, not --capture"},
        {{"--scale", "2", "--pack", "x.exe"}, "--pack takes no other option, not --scale"},
        {{"--json"}, "--json goes with --check"},
        {{"--json", "--pack", "x.exe"}, "--json goes with --check"},
        {{"--check", "--scale", "2"}, "--check takes no other option but --json, not --scale"},
        {{"--check", "--pack", "x.exe"}, "--check takes no other option but --json, not --pack"},
        {{"--check", "--json=1"}, "--json takes no value"},
        {{"--watch", "--capture", "o/"}, "--watch is for the window, and a capture shows none"},
        {{"--capture", "o/", "--watch"}, "--watch is for the window, and a capture shows none"},
        {{"--watch", "--pack", "x.exe"}, "--pack takes no other option, not --watch"},
        {{"--check", "--watch"}, "--check takes no other option but --json, not --watch"},
        {{"--watch", "--json"}, "--json goes with --check"},
        {{"--watch=1"}, "--watch takes no value"},
        {{"--wat"}, "unknown option \"--wat\""},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.args);
        // Expects rather than asserts, so one wrong row does not hide the rows after it.
        EXPECT_FALSE(p.ok) << Shown(c.args);
        EXPECT_EQ(p.problem, c.problem) << Shown(c.args);
    }
}

// The limits as README.md gives them, whatever the constants say, and the
// value that broke them.
TEST(OptionParsing, BadValuesAreNamedWithTheirLimits)
{
    // In the row with "--scale=" the value is the empty text after the equals sign; the "." that
    // follows is a folder and must not be taken as the value.
    const struct {
        std::vector<std::string> args;
        const char* limit;
        const char* value;
    } cases[] = {
        {{"--scale", "0"}, "1 to 8 or auto", "0"},
        {{"--scale", "9"}, "1 to 8 or auto", "9"},
        {{"--scale", "99999999999"}, "1 to 8 or auto", "99999999999"},
        {{"--scale=", "."}, "1 to 8 or auto", ""},
        {{"--scale", "2x"}, "1 to 8 or auto", "2x"},
        {{"--scale", "-1"}, "1 to 8 or auto", "-1"},
        {{"--capture", "o/", "--fps", "0"}, "1 to 1000", "0"},
        {{"--capture", "o/", "--fps", "1001"}, "1 to 1000", "1001"},
        {{"--capture", "o/", "--fps", "+5"}, "1 to 1000", "+5"},
        {{"--capture", "o/", "--fps", "12.5"}, "1 to 1000", "12.5"},
        {{"--capture", "o/", "--seconds", "86400.000000001"}, "up to 86400", "86400.000000001"},
        {{"--capture", "o/", "--seconds", "0"}, "up to 86400", "0"},
        {{"--capture", "o/", "--seconds", "-1"}, "up to 86400", "-1"},
        {{"--capture", "o/", "--seconds", "1e3"}, "up to 86400", "1e3"},
        // Finer than a nanosecond, the clock's step.
        {{"--capture", "o/", "--seconds", "0.0000000001"}, "up to 86400", "0.0000000001"},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.args);
        EXPECT_FALSE(p.ok) << Shown(c.args);
        EXPECT_NE(p.problem.find(c.limit), std::string::npos) << Shown(c.args) << ": " << p.problem;
        // The closing quote is part of the search, so the whole value must be named: looking for
        // "1" would not be satisfied by "1001".
        EXPECT_NE(p.problem.find(std::string("not \"") + c.value + "\""), std::string::npos) << p.problem;
    }
}

// The entry named is the first that is not TIME:KEY with a key of the three.
TEST(OptionParsing, KeysNameTheirFirstBadEntry)
{
    // An empty bad entry comes from the doubled comma, and also from an empty list, which counts
    // as one empty entry. In the last row "3:Down" is wrong as well, but "2:Up" comes first and is
    // the one named.
    const struct {
        const char* keys;
        const char* bad;
    } cases[] = {
        {"1:Up", "1:Up"},       {"Right", "Right"}, {"1:Right,,2:Left", ""},
        {"-1:Left", "-1:Left"}, {"", ""},           {"0.5:Right,2:Up,3:Down", "2:Up"},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse({"--capture", "o/", "--keys", c.keys});
        EXPECT_FALSE(p.ok) << c.keys;
        EXPECT_EQ(p.problem, std::string("--keys: \"") + c.bad + "\" is not TIME:KEY with KEY Left, Right or Escape")
            << c.keys;
    }
}

// getopt_long keeps its place between calls; a parse stopped in the middle of
// "-xh", or at the end of a longer line, must not reach into the next one.
TEST(OptionParsing, EachParseStartsAfresh)
{
    // The first line stops inside a group of short options, the second has nine arguments against
    // the three of the line parsed next, and the third is accepted and sets another scale and
    // folder.
    const std::vector<std::vector<std::string>> before = {
        {"-xh"},
        {"--capture", "o/", "--fps", "30", "a", "--", "b", "c", "d"},
        {"rel", "--scale", "3"},
    };
    for (const auto& earlier : before) {
        // The result is dropped on purpose: this call is made only for what it may leave behind in
        // the parser.
        Parse(earlier);
        const Parsed p = Parse({"--scale", "2", "next"});
        ASSERT_TRUE(p.ok) << "after" << Shown(earlier) << ": " << p.problem;
        EXPECT_EQ(p.line.view.scale, 2);
        EXPECT_EQ(p.line.releaseDir, "next");
        EXPECT_EQ(p.line.action, CommandLine::Action::Show);
    }
}

// With this variable set, getopt_long stops at the first argument that is no option, so "rel"
// would end the options and leave "--scale 3" unread unless the parser goes on past the folder
// itself.
TEST(OptionParsing, AFolderBeforeTheOptionsIsTakenUnderPosixlyCorrect)
{
    setenv("POSIXLY_CORRECT", "1", 1);
    const Parsed p = Parse({"rel", "--scale", "3"});
    // Unset before the first assertion, because a failing ASSERT returns at once and would leave
    // the variable set for later tests.
    unsetenv("POSIXLY_CORRECT");
    ASSERT_TRUE(p.ok) << p.problem;
    EXPECT_EQ(p.line.releaseDir, "rel");
    EXPECT_EQ(p.line.view.scale, 3);
}

}  // namespace
