// --check as a group or an archive site meets it: releases the tests make,
// each run through the built program in both forms, the exit code and the
// JSON's fields against what the test knows of the files it wrote.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "music_test_module.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace std::string_literals;

// The pages: three of 19 lines; a line starts at x = 20 of a page 575 wide.
constexpr int SHOWN_LINES = 57;
// The 555 pixels a line can use. In the report a wide line's width less its cut must equal this: a
// width of 600 would go with a cut of 45.
constexpr int LINE_ROOM = 575 - 20;

// Replaces a file that is there already. Binary mode keeps CR LF as given, and the string's own
// length is used, so NUL bytes are written too. The temporary stream closes at the end of the
// statement, before the program is run on the file.
void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// For pictures and modules built in memory. ASSERT leaves this function only; the calling test
// goes on after a failed write.
void Write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    ASSERT_TRUE(WriteBytes(path.c_str(), bytes)) << path;
}

// Lines "line 1" ... "line n", each ended by CR LF, with some replaced.
std::string Numbered(int n, const std::vector<std::pair<int, std::string>>& replaced = {})
{
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back("line " + std::to_string(i));
    for (const auto& [number, text] : replaced)
        lines[static_cast<std::size_t>(number - 1)] = text;
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// A width x height picture, opaque but for the alpha of its left columns.
std::vector<std::uint8_t> Rgba(int width, int height, int seeThroughColumns, std::uint8_t alpha)
{
    std::vector<std::uint8_t> rgba;
    // Row by row from the top, four bytes a pixel. Red and green follow x and y and wrap at 256.
    // The 255 is spelled as uint8_t to keep the conditional from becoming an int, which the braced
    // list would reject as narrowing.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 200,
                                     x < seeThroughColumns ? alpha : std::uint8_t{255}});
    return rgba;
}

// The sample release in a folder of the test's own, to be changed.
struct Release {
    ScratchFolder folder;
    Release()
    {
        // Copies, because the cases overwrite, cut or remove these files and the shared samples
        // must stay as they are.
        for (const char* name : {"pelgar2.txt", "artwork.png", "chiptune2.it"})
            fs::copy_file(fs::path(DATA_DIR) / name, folder / name);
    }
};

// The result of one --check run, with the report on standard output kept apart from the messages.
// The -1 marks a run that has not taken place.
struct Checked {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs --check on a release named by path, from a scratch folder that holds no release. The
// caller's options are copied, so that the stdout path set here does not reach them.
Checked RunCheck(const std::string& release, const std::vector<std::string>& extra = {}, const RunOptions& given = {})
{
    ScratchFolder where;
    RunOptions options = given;
    options.stdoutPath = where / "stdout";
    std::vector<std::string> args = {"--check"};
    // The extra options go between --check and the release, which comes last.
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(release);
    const RunResult run = RunIntro(where.Path(), args, options);
    // Standard output was sent to a file, so it is read back from there, and what remains in
    // run.output is returned as err.
    const std::vector<std::uint8_t> out = FileBytes(options.stdoutPath);
    return {run.exitCode, std::string(out.begin(), out.end()), run.output};
}

// Runs the JSON form and hands back the exit code through the pointer, which must not be null.
Json CheckJson(const std::string& release, int* exitCode, const RunOptions& options = {})
{
    const Checked run = RunCheck(release, {"--json"}, options);
    *exitCode = run.exitCode;
    EXPECT_TRUE(Json::accept(run.out)) << run.out << run.err;
    // With exceptions off, output that is not JSON gives a discarded value instead of a throw, and
    // the expectation above reports the text itself.
    return Json::parse(run.out, nullptr, false);
}

// One row of the table: make changes a fresh copy of the sample, the program is run on it, and
// expect looks at the JSON it printed. The exit code is 1 where the change counts as a problem and
// 0 where it earns a note at most.
struct ReleaseCase {
    const char* what;
    // Gets a folder that already holds the three sample files, so a case touches just the file it
    // is about.
    std::function<void(const ScratchFolder&)> make;
    int exitCode;
    std::function<void(const Json&)> expect;
};

const std::vector<ReleaseCase>& Cases()
{
    // Built on the first call and kept, so the returned reference stays valid. A case that adds a
    // new kind of finding needs its exit code and its JSON fields here, and the test below checks
    // the text form of it without further code.
    static const std::vector<ReleaseCase> cases = {
        {"the sample", [](const ScratchFolder&) {}, 0,
         [](const Json& j) {
             EXPECT_EQ(j["problems"], 0);
             EXPECT_EQ(j["readme"]["encoding"], "windows-1252");
             EXPECT_EQ(j["readme"]["lines"], SHOWN_LINES);
             EXPECT_EQ(j["readme"]["wide_lines"].size(), 0u);
             EXPECT_EQ(j["picture"]["width"], 640);
             EXPECT_EQ(j["picture"]["height"], 480);
             EXPECT_EQ(j["picture"]["shown"], "whole");
             EXPECT_EQ(j["picture"]["alpha"], false);
             EXPECT_EQ(j["module"]["format"], "it");
             EXPECT_EQ(j["module"]["title"], "Lights over Dava");
             EXPECT_EQ(j["module"]["loads"], true);
         }},
        {"80 lines", [](const ScratchFolder& f) { Write(f / "pelgar2.txt", Numbered(80)); }, 1,
         [](const Json& j) {
             EXPECT_EQ(j["readme"]["lines"], 80);
             // 80 - 57 = 23 lines fall past the third page, reported together as one problem.
             EXPECT_EQ(j["readme"]["lines_not_shown"], 80 - SHOWN_LINES);
             EXPECT_EQ(j["readme"]["problems"].size(), 1u);
         }},
        {"80 lines, those past the pages blank",
         [](const ScratchFolder& f) { Write(f / "pelgar2.txt", Numbered(SHOWN_LINES) + std::string(23, '\n')); }, 0,
         [](const Json& j) {
             // The 23 blank lines count as lines, but as no text is lost with them they are not
             // reported as left out, and the exit code stays 0.
             EXPECT_EQ(j["readme"]["lines"], 80);
             EXPECT_EQ(j["readme"]["lines_not_shown"], 0);
         }},
        {"a line too wide",
         [](const ScratchFolder& f) {
             Write(f / "pelgar2.txt", Numbered(30, {{12, std::string(90, 'W')}}));
         },
         1,
         [](const Json& j) {
             ASSERT_EQ(j["readme"]["wide_lines"].size(), 1u);
             const Json& wide = j["readme"]["wide_lines"][0];
             EXPECT_EQ(wide["line"], 12);
             // What is drawn of the line fills the room exactly: the cut is measured from the
             // page's right edge.
             EXPECT_EQ(wide["width"].get<int>() - wide["cut"].get<int>(), LINE_ROOM);
             EXPECT_GT(wide["cut"], 0);
         }},
        {"text after a Ctrl-Z on the pages",
         [](const ScratchFolder& f) { Write(f / "pelgar2.txt", Numbered(3) + "\x1A" + Numbered(3)); }, 1,
         [](const Json& j) {
             EXPECT_EQ(j["readme"]["lines"], 3);
             EXPECT_EQ(j["readme"]["bytes_after_ctrl_z"], Numbered(3).size());
         }},
        {"a tab, and a NUL before text",
         [](const ScratchFolder& f) { Write(f / "pelgar2.txt", "line 1\r\nA\tB\0hidden\r\n"s); }, 1,
         [](const Json& j) {
             EXPECT_EQ(j["readme"]["control_bytes"], Json::parse(R"([{"byte": 9, "count": 1, "lines": [2]}])"));
             EXPECT_EQ(j["readme"]["problems"].size(), 1u);
         }},
        {"a byte Windows-1252 has no character for",
         [](const ScratchFolder& f) { Write(f / "pelgar2.txt", std::string("A\x81\x81 and \x81\r\nB\r\n")); }, 0,
         [](const Json& j) {
             EXPECT_EQ(j["readme"]["undrawable"], Json::parse(R"([{"byte": 129, "count": 3, "lines": [1]}])"));
             EXPECT_EQ(j["readme"]["encoding"], "windows-1252");
         }},
        {"a UTF-8 text, with a character the font lacks",
         [](const ScratchFolder& f) {
             Write(f / "pelgar2.txt", "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1\r\n"  // Greek
                                      "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n"  // Cyrillic
                                      "\xE4\xB8\xAD \xE4\xB8\xAD\r\n");                       // U+4E2D twice
         },
         0,
         [](const Json& j) {
             // The encoding is told from the bytes, as this file has no byte-order mark.
             EXPECT_EQ(j["readme"]["encoding"], "utf-8");
             EXPECT_EQ(j["readme"]["byte_order_mark"], false);
             EXPECT_EQ(j["readme"]["undrawable"], Json::array());
             // 20013 is U+4E2D. In UTF-8 the report lists characters by code point and leaves the
             // list of bytes empty. The Greek and Cyrillic lines are missing from it, so the font
             // draws them.
             EXPECT_EQ(j["readme"]["undrawable_characters"],
                       Json::parse(R"([{"character": 20013, "count": 2, "lines": [3]}])"));
             EXPECT_EQ(j["readme"]["notes"].size(), 1u);
         }},
        {"UTF-8 behind a byte-order mark",
         [](const ScratchFolder& f) { Write(f / "pelgar2.txt", "\xEF\xBB\xBFplain\r\n"); }, 0,
         [](const Json& j) {
             EXPECT_EQ(j["readme"]["encoding"], "utf-8");
             EXPECT_EQ(j["readme"]["byte_order_mark"], true);
             // The three bytes of the mark are no part of the text, so they appear in no list.
             EXPECT_EQ(j["readme"]["undrawable"], Json::array()) << "the mark is not drawn";
             EXPECT_EQ(j["readme"]["notes"].size(), 0u);
         }},
        {"a code page 437 text",
         [](const ScratchFolder& f) {
             Write(f / "pelgar2.txt",
                   "\xC9\xCD\xCD\xCD\xBB\r\n\xBA hi \xBA\r\n\xC8\xCD\xCD\xCD\xBC\r\n\xDB\xDB\xB2\xB1\xB0\r\n");
         },
         0, [](const Json& j) { EXPECT_EQ(j["readme"]["encoding"], "cp437-art"); }},
        {"an 800 x 600 picture",
         [](const ScratchFolder& f) { ASSERT_TRUE(WriteRgbaPng(f / "artwork.png", 800, 600, Rgba(800, 600, 0, 255))); },
         0,
         [](const Json& j) {
             // The size reported is the file's own, not the part that fits the 640 x 480 screen.
             // Losing the rest is a note, so the exit code is 0.
             EXPECT_EQ(j["picture"]["width"], 800);
             EXPECT_EQ(j["picture"]["height"], 600);
             EXPECT_EQ(j["picture"]["shown"], "cut");
             EXPECT_EQ(j["picture"]["translucent_pixels"], 0);
             EXPECT_EQ(j["picture"]["notes"].size(), 1u);
         }},
        {"a 320 x 200 picture",
         [](const ScratchFolder& f) { ASSERT_TRUE(WriteRgbaPng(f / "artwork.png", 320, 200, Rgba(320, 200, 0, 255))); },
         0, [](const Json& j) { EXPECT_EQ(j["picture"]["shown"], "placed"); }},
        {"a picture with transparency",
         [](const ScratchFolder& f) {
             ASSERT_TRUE(WriteRgbaPng(f / "artwork.png", 640, 480, Rgba(640, 480, 160, 100)));
         },
         0,
         [](const Json& j) {
             EXPECT_EQ(j["picture"]["alpha"], true);
             EXPECT_EQ(j["picture"]["colour_type"], "rgb-alpha");
             EXPECT_EQ(j["picture"]["shown"], "whole");
             // The 160 left columns over 480 rows, 76800 pixels with an alpha of 100. The 800 x
             // 600 case, opaque throughout, gives 0 for the same field.
             EXPECT_EQ(j["picture"]["translucent_pixels"], 160 * 480);
         }},
        {"a picture that is no PNG", [](const ScratchFolder& f) { Write(f / "artwork.png", std::string("GIF89a")); }, 1,
         [](const Json& j) {
             // The file is there but cannot be decoded, which is a problem with a reason given,
             // unlike the missing picture further down, where found is false.
             EXPECT_EQ(j["picture"]["decodes"], false);
             EXPECT_NE(j["picture"]["error"], "");
         }},
        {"a broken module",
         [](const ScratchFolder& f) {
             // A valid module cut off 4 bytes into its pattern data, so the header is whole and
             // the failure comes later in the file.
             std::vector<std::uint8_t> cut = BuildTestModule();
             cut.resize(TEST_MODULE_PATTERN_AT + 4);
             Write(f / "chiptune2.it", cut);
         },
         1,
         [](const Json& j) {
             EXPECT_EQ(j["module"]["loads"], false);
             EXPECT_NE(j["module"]["error"], "");
         }},
        {"a module of another format named .it",
         [](const ScratchFolder& f) { Write(f / "chiptune2.it", BuildTestModModule()); }, 0,
         [](const Json& j) {
             EXPECT_EQ(j["module"]["loads"], true);
             // The format comes from the content, not the file's name. The mismatch is worth a
             // note, and since the module loads the exit code is 0.
             EXPECT_EQ(j["module"]["format"], "mod");
             EXPECT_EQ(j["module"]["title"], "mod test");
             EXPECT_EQ(j["module"]["channels"], 4);
             // The length is a computed floating-point number, so it is allowed 10 ms either way.
             EXPECT_NEAR(j["module"]["seconds"].get<double>(), TEST_MOD_SECONDS, 0.01);
             EXPECT_EQ(j["module"]["loops_to_start"], true);
             EXPECT_EQ(j["module"]["notes"].size(), 1u);
         }},
        {"no readme", [](const ScratchFolder& f) { fs::remove(f / "pelgar2.txt"); }, 1,
         [](const Json& j) {
             EXPECT_EQ(j["readme"]["found"], false);
             // A missing file is one problem in all, with no further ones for facts that cannot be
             // known without it.
             EXPECT_EQ(j["problems"], 1);
         }},
        {"no picture", [](const ScratchFolder& f) { fs::remove(f / "artwork.png"); }, 1,
         [](const Json& j) {
             EXPECT_EQ(j["picture"]["found"], false);
             EXPECT_EQ(j["problems"], 1);
         }},
        {"no module", [](const ScratchFolder& f) { fs::remove(f / "chiptune2.it"); }, 1,
         [](const Json& j) {
             EXPECT_EQ(j["module"]["found"], false);
             EXPECT_EQ(j["problems"], 1);
         }},
    };
    return cases;
}

// The last line of the report.
std::string LastLine(const std::string& text)
{
    // Finds the last character that is no line break, then the break before it: in "a\nbc\n" these
    // are 3 and 1, which gives "bc". With no earlier break rfind returns npos, and the unsigned
    // arithmetic wraps to start 0 and the right length. Text that is empty or all breaks gives "".
    const std::size_t end = text.find_last_not_of('\n');
    return end == std::string::npos ? "" : text.substr(text.rfind('\n', end) + 1, end - text.rfind('\n', end));
}

TEST(Check, EachReleaseGetsItsExitCodeAndItsFacts)
{
    for (const ReleaseCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so no change carries over to the next.
        Release release;
        // An ASSERT that fails in make or expect leaves that function alone, and the loop goes on.
        // The trace above tells which case it was.
        c.make(release.folder);

        int exitCode = -1;
        const Json j = CheckJson(release.folder.Path(), &exitCode);
        EXPECT_EQ(exitCode, c.exitCode);
        EXPECT_EQ(j["release"], release.folder.Path());
        c.expect(j);
        // The total at the top must be the sum over the three files, so a problem cannot be
        // counted without being listed under its file.
        std::size_t problems = 0;
        for (const char* file : {"readme", "picture", "module"})
            problems += j[file]["problems"].size();
        EXPECT_EQ(j["problems"], problems);

        // The text form says the same, its problems apart from its notes.
        const Checked text = RunCheck(release.folder.Path());
        EXPECT_EQ(text.exitCode, c.exitCode) << text.out;
        // The word must appear exactly when the exit code is 1; a release that has just notes
        // prints none.
        EXPECT_EQ(text.out.find("PROBLEM: ") != std::string::npos, c.exitCode == 1) << text.out;
        const std::string last = LastLine(text.out);
        // rfind from position 0 tests for a prefix. " problem" without an ending matches both "1
        // problem" and "2 problems".
        EXPECT_EQ(last.rfind(problems == 0 ? "no problems, " : std::to_string(problems) + " problem", 0), 0u) << last;
    }
}

// The width of a line that fits, read off a captured frame (where its ink
// ends), predicts the width and the cut of one three times as long.
TEST(Check, ALineIsCutByWhatTheFrameLeavesOut)
{
    // Thirty letters fit the 555 pixels, so their ink can be measured whole; ninety do not.
    constexpr int FITS = 30;
    ScratchFolder release;
    Write(release / "pelgar2.txt", Numbered(12, {{5, std::string(FITS, 'W')}, {12, std::string(3 * FITS, 'W')}}));

    ScratchFolder frames;
    const RunResult run =
        RunIntro(release.Path(), {"--capture", frames.Path() + "/", "--seconds", "0.02", "--fps", "50"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const RgbImage frame = CapturedFrame(frames.Path(), 0);
    ASSERT_FALSE(frame.Empty());
    // The page lies at (32, 100) of the frame, its lines 16 pixels apart
    // from y = 20; nothing but the text is drawn there over the black.
    const int left = 32 + 20;
    const int top = 100 + 20 + 16 * 4;
    // One past the last lit column, so that subtracting the left edge gives a width. It stays 0 if
    // nothing is lit, which the assertion after the loop catches.
    int inkEnd = 0;
    for (int y = top; y < top + 16; ++y)
        for (int x = left; x < 32 + 575; ++x)
            if (frame.At(x, y)[0] + frame.At(x, y)[1] + frame.At(x, y)[2] > 0)
                inkEnd = std::max(inkEnd, x + 1);
    ASSERT_GT(inkEnd, left);
    // A W's ink reaches to within a pixel of its advance on either side.
    const int fitsWidth = inkEnd - left;

    int exitCode = -1;
    const Json j = CheckJson(release.Path(), &exitCode);
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(j["readme"]["wide_lines"].size(), 1u);
    const Json& wide = j["readme"]["wide_lines"][0];
    EXPECT_EQ(wide["line"], 12);
    // The measured width may be off by a pixel at either end, and multiplying by 3 multiplies that
    // error, hence the 6 pixels allowed.
    EXPECT_NEAR(wide["width"].get<int>(), 3 * fitsWidth, 3 * 2);
    // The line starts 20 pixels in and the page ends at 575, so what passes that edge is the cut.
    // The figure is built from the frame, not from the check's own width.
    EXPECT_NEAR(wide["cut"].get<int>(), 20 + 3 * fitsWidth - 575, 3 * 2);
}

TEST(Check, PackedSizesAreThoseThePackerWrites)
{
    Release release;
    ScratchFolder players;
    Write(players / "readme-intro.exe", std::string("MZ a stand-in Windows player"));
    Write(players / "readme-intro-player.html",
          std::string("<html><body>\n<!-- readme-intro release -->\n</body></html>\n"));
    RunOptions options;
    // The variable tells the program where its players are. Both the check and the packer get it,
    // so they work from the same files and their sizes can be compared.
    options.env["READMEINTRO_PLAYERS"] = players.Path();

    int exitCode = -1;
    // The check runs before anything is packed, so its sizes cannot have been read from finished
    // files.
    const Json j = CheckJson(release.folder.Path(), &exitCode, options);
    EXPECT_EQ(exitCode, 0);
    ScratchFolder out;
    for (const char* kind : {"exe", "html"}) {
        const std::string packed = out / (std::string("packed.") + kind);
        ASSERT_EQ(RunIntro(out.Path(), {"--pack", packed, release.folder.Path()}, options).exitCode, 0);
        // Exact to the byte, against the size of the file really written.
        EXPECT_EQ(j["packed"][kind]["bytes"], fs::file_size(packed)) << kind;
    }
}

// --pack says the problems and notes of the files as it packs them, each as
// the check's report gives it under the file's name.
TEST(Check, PackSaysTheSameProblemsAndNotes)
{
    Release release;
    Write(release.folder / "pelgar2.txt", Numbered(80, {{3, std::string(90, 'W')}}));
    Write(release.folder / "chiptune2.it", BuildTestModModule());
    ScratchFolder players;
    Write(players / "readme-intro.exe", std::string("MZ a stand-in Windows player"));
    RunOptions options;
    options.env["READMEINTRO_PLAYERS"] = players.Path();

    const Checked check = RunCheck(release.folder.Path(), {}, options);
    std::vector<std::string> expected;
    std::string file;
    std::size_t from = 0;
    // Walks the report one finished line at a time; text after the last line break would not be
    // looked at.
    for (std::size_t end; (end = check.out.find('\n', from)) != std::string::npos; from = end + 1) {
        const std::string line = check.out.substr(from, end - from);
        // A line without indent opens a file's section, and the part before its colon is the name
        // that goes with the indented lines below it.
        if (line.rfind("  ", 0) != 0) {
            file = line.substr(0, line.find(':'));
            continue;
        }
        for (const std::string mark : {"PROBLEM: ", "note: "})
            if (line.rfind("  " + mark, 0) == 0 && file != "packed") {
                const std::string text = line.substr(2 + mark.size());
                // Under "readme", a line "  PROBLEM: x" is expected from --pack as "readme-intro:
                // PROBLEM: readme: x". A text that begins with the file's name does not get it
                // twice.
                expected.push_back("readme-intro: " + mark + (text.rfind(file, 0) == 0 ? "" : file + ": ") + text);
            }
    }
    // Guards the parsing above: had it found nothing, the comparison with an empty start would
    // pass.
    ASSERT_EQ(expected.size(), 3u) << check.out << "(the lines not shown, line 3 cut, the module's format)";

    ScratchFolder out;
    // Set after the check has run, so that the packer's standard output goes to a file of its own.
    options.stdoutPath = out / "stdout";
    const RunResult pack = RunIntro(out.Path(), {"--pack", out / "given.exe", release.folder.Path()}, options);
    // Problems in the release do not stop the packing; they are said and the file is still made.
    EXPECT_EQ(pack.exitCode, 0) << pack.output;
    const std::vector<std::uint8_t> said = FileBytes(options.stdoutPath);
    std::string lines;
    for (const std::string& line : expected)
        lines += line + "\n";
    // Standard output must begin with these lines, in the report's order. More text may follow
    // them.
    EXPECT_EQ(std::string(said.begin(), said.end()).rfind(lines, 0), 0u) << std::string(said.begin(), said.end());
    EXPECT_TRUE(fs::exists(out / "given.exe"));
}

TEST(Check, APlayerThatIsMissingIsSaid)
{
    Release release;
    // The folder exists but holds no player, so neither kind can be packed.
    ScratchFolder empty;
    RunOptions options;
    options.env["READMEINTRO_PLAYERS"] = empty.Path();
    int exitCode = -1;
    const Json j = CheckJson(release.folder.Path(), &exitCode, options);
    EXPECT_EQ(exitCode, 0) << "a release is not at fault for a missing player";
    for (const char* kind : {"exe", "html"}) {
        // The size is null, not 0 or left out, so a reader of the JSON can tell that it is
        // unknown, and the reason stands beside it.
        EXPECT_TRUE(j["packed"][kind]["bytes"].is_null()) << kind;
        EXPECT_NE(j["packed"][kind]["error"].get<std::string>().find("player"), std::string::npos) << kind;
    }
}

TEST(Check, AFolderThatIsNoneIsOneLineOrAJsonError)
{
    ScratchFolder where;
    // A path inside an existing folder that is itself never created.
    const std::string missing = where / "not-there";
    const Checked text = RunCheck(missing);
    EXPECT_EQ(text.exitCode, 1);
    // Nothing goes to standard output, so a caller that reads the report from there gets no
    // half-made one.
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, "readme-intro: no release folder \"" + missing + "\": it does not exist\n");

    int exitCode = -1;
    const Json j = CheckJson(missing, &exitCode);
    EXPECT_EQ(exitCode, 1);
    // With --json a failure is still an object on standard output, with the path as given and the
    // error counted as one problem. CheckJson has already verified that it parses.
    EXPECT_EQ(j["release"], missing);
    EXPECT_EQ(j["problems"], 1);
    EXPECT_TRUE(j["error"].is_string());
}

}  // namespace
