/*
 * Turns the program's arguments into a CommandLine, or into one sentence saying why they are
 * refused. getopt_long does the scanning, but its verdicts are checked again against the OPTIONS
 * table, so that abbreviations are turned down and the messages are the program's own. While
 * scanning, ParseCommandLine stores values and remembers the first option of certain groups; the
 * rules on which options go together are tested only after the scan, so the order of the options
 * does not matter. The scan uses getopt's global variables, so two scans must not run at once.
 */
#include "command_line.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <getopt.h>

#include "release_files.h"

const std::string& Usage()
{
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid. The limits and defaults are put in from the constants, so a changed constant
    // shows up here by itself.
    static const std::string usage =
        std::string("usage: readme-intro [OPTIONS] [RELEASE_DIR]\n"
                    "\n"
                    "Shows the release in RELEASE_DIR (default: the current folder): its readme\n") +
        README_FILE + ", its picture " + ARTWORK_FILE + " and its module " + MODULE_FILE +
        ". A missing file\n"
        "leaves its part empty. Left and Right turn the page, F11 or Alt+Enter switches\n"
        "full screen, Escape leaves.\n"
        "\n"
        "  --scale N      show the window N times its size, 1 to " +
        std::to_string(MAX_WINDOW_SCALE) +
        ", or auto (the default):\n"
        "                 the largest N at which it fits within half the screen's width\n"
        "                 and height; with --capture, record N times 640 x 480 (auto: 1)\n"
        "  --fullscreen   start in full screen\n"
        "  --watch        follow the folder while showing it: a file saved there is shown\n"
        "                 within a second, the text on the same page, the module from its\n"
        "                 start (Linux only)\n"
        "  --capture OUT  record the presentation instead of showing it, with no display\n"
        "                 and no sound device: OUT is a folder (frame-000000.png ... and\n"
        "                 audio.wav) or a .mkv (H.264 in RGB and FLAC, lossless), .mp4\n"
        "                 (H.264 and AAC) or .webm (VP9 and Opus) file\n"
        "  --seconds S    how long to record, in seconds, fractions allowed (default " +
        std::to_string(DEFAULT_CAPTURE_SECONDS) +
        ",\n"
        "                 at most " +
        std::to_string(MAX_CAPTURE_SECONDS) +
        ")\n"
        "  --fps N        frames per second, " +
        std::to_string(MIN_CAPTURE_FPS) + " to " + std::to_string(MAX_CAPTURE_FPS) + " (default " +
        std::to_string(DEFAULT_CAPTURE_FPS) +
        ")\n"
        "  --keys LIST    keys pressed while recording, as TIME:KEY,TIME:KEY,... with TIME\n"
        "                 in seconds and KEY Left, Right or Escape (2:Right,4.5:Right)\n"
        "  --pack OUT     pack the release into a player to give away, instead of showing\n"
        "                 it: OUT.exe, one Windows program, or OUT.html, one web page that\n"
        "                 plays from disk or any server; says the problems and notes\n"
        "                 --check finds in the files\n"
        "  --check        report what a viewer will and will not see of the release, file\n"
        "                 by file, without showing it: the text's encoding, lines not\n"
        "                 shown or cut, the picture and the module as the program takes\n"
        "                 them, and the sizes --pack would make; exit 1 when a file is\n"
        "                 missing or broken or text is not shown or cut, else 0\n"
        "  --json         with --check: the same report as one JSON object\n"
        "  --help         show this and leave\n"
        "  --version      show the version and leave\n";
    return usage;
}

namespace {

// Above any character, so that only --help has a one-letter form.
enum : int {
    OPTION_HELP = 'h',
    OPTION_VERSION = 256,
    OPTION_SCALE,
    OPTION_FULLSCREEN,
    OPTION_CAPTURE,
    OPTION_SECONDS,
    OPTION_FPS,
    OPTION_KEYS,
    OPTION_PACK,
    OPTION_CHECK,
    OPTION_JSON,
    OPTION_WATCH,
};

// getopt_long reports a match as an index into this table, and the messages take the option's name
// from there. The row of nulls ends both getopt_long's search and the loop in KnownOption, so it
// must stay last.
const option OPTIONS[] = {
    {"help", no_argument, nullptr, OPTION_HELP},
    {"version", no_argument, nullptr, OPTION_VERSION},
    {"scale", required_argument, nullptr, OPTION_SCALE},
    {"fullscreen", no_argument, nullptr, OPTION_FULLSCREEN},
    {"capture", required_argument, nullptr, OPTION_CAPTURE},
    {"seconds", required_argument, nullptr, OPTION_SECONDS},
    {"fps", required_argument, nullptr, OPTION_FPS},
    {"keys", required_argument, nullptr, OPTION_KEYS},
    {"pack", required_argument, nullptr, OPTION_PACK},
    {"check", no_argument, nullptr, OPTION_CHECK},
    {"json", no_argument, nullptr, OPTION_JSON},
    {"watch", no_argument, nullptr, OPTION_WATCH},
    {nullptr, 0, nullptr, 0},
};

// '-' hands back each folder in its place, as 1, whatever POSIXLY_CORRECT
// says; ':' tells a missing value from an unknown option.
const char SHORT_OPTIONS[] = "-:h";
constexpr int FOLDER = 1;

// "--name" of an argument "--name" or "--name=value".
std::string LongName(const char* arg)
{
    // Without a "=" strcspn gives the whole length, so "--fps" and "--fps=30" both give "--fps".
    return std::string(arg, std::strcspn(arg, "="));
}

const option* KnownOption(const std::string& longName)
{
    // Comparing from position 2 skips the dashes, and the rest must match in full. The name must
    // hold at least two characters, or compare throws; Rejection calls this only for arguments
    // whose second character is a dash.
    for (const option* o = OPTIONS; o->name; ++o)
        if (longName.compare(2, std::string::npos, o->name) == 0)
            return o;
    return nullptr;
}

// getopt_long takes a unique abbreviation for the whole name; we do not.
bool WrittenInFull(const char* arg, int index)
{
    // The test for a single dash comes first because index is still -1 for "-h" and must not reach
    // OPTIONS. For "--sca=2" getopt_long reports the row of "scale", but "sca" differs from it, so
    // the argument is refused.
    return arg[1] != '-' || LongName(arg).compare(2, std::string::npos, OPTIONS[index].name) == 0;
}

// Why an argument that getopt_long turned down, or took as an abbreviation,
// is no option of ours.
std::string Rejection(int id, const char* arg)
{
    // For a one-letter option getopt leaves the refused letter in optopt, which names it exactly
    // even within a group such as "-xy".
    if (arg[1] != '-')
        return std::string("unknown option \"-") + static_cast<char>(optopt) + "\"";
    const std::string name = LongName(arg);
    // Abbreviations end here too, whether getopt_long found them unique or ambiguous, since
    // neither is a full name in the table.
    if (!KnownOption(name))
        return "unknown option \"" + name + "\"";
    if (id == ':')
        return name + " needs a value";
    // What is left is a known name written in full with a value it does not accept, such as
    // "--check=1".
    return name + " takes no value";
}

// Stores 0 for auto, a value outside the numeric range and so distinct from any scale typed as a
// number.
bool ParseScale(const std::string& text, int* scale)
{
    if (text == "auto") {
        *scale = 0;
        return true;
    }
    return ParseWholeNumber(text, 1, MAX_WINDOW_SCALE, scale);
}

}  // namespace

// Returns false at the first argument or combination refused, with the reason in *problem; *line
// may be partly filled by then. Fields that no argument touches keep what the caller put there.
// Help and version return at once, so nothing after them is looked at, though a mistake before
// them is still reported.
bool ParseCommandLine(int argc, char** argv, CommandLine* line, std::string* problem)
{
    // getopt_long may reorder the arguments it is given.
    std::vector<char*> args(argv, argv + argc);
    // getopt_long expects a null after the last argument, as in the argv of main, and the copied
    // range stops short of it.
    args.push_back(nullptr);
    // 0 rather than 1 makes glibc start afresh, forgetting any earlier scan.
    optind = 0;
    // Keeps getopt_long from printing its own messages to standard error.
    opterr = 0;

    bool folderGiven = false;
    // Shared by the scan and by the loop over what follows "--", so a second folder is refused
    // wherever the two stand, even if both are the same.
    const auto takeFolder = [&](const char* folder) {
        if (folderGiven) {
            *problem = "one release folder at most, not \"" + line->releaseDir + "\" and \"" + folder + "\"";
            return false;
        }
        folderGiven = true;
        line->releaseDir = folder;
        return true;
    };
    std::string windowOption;  // the first one given, to name it
    std::string captureOption;
    std::string otherThanPack;
    std::string otherThanCheck;
    for (;;) {
        // Must be read before the call, which moves optind on: by two for "--fps 30", where the
        // value is an argument of its own. On the first pass optind is 0, and the maximum skips
        // the program's name.
        const int at = std::max(optind, 1);  // the argument getopt_long reads next
        int index = -1;
        const int id = getopt_long(argc, args.data(), SHORT_OPTIONS, OPTIONS, &index);
        if (id == -1)
            break;
        // Folders must leave before the WrittenInFull test. One named "a-b" has a dash as its
        // second character and would be taken for a long option, with index still -1.
        if (id == FOLDER) {
            if (!takeFolder(optarg))
                return false;
            continue;
        }
        if (id == '?' || id == ':' || !WrittenInFull(args[at], index)) {
            *problem = Rejection(id, args[at]);
            return false;
        }
        // Only "-h" leaves index at -1, and its case returns before the empty name is used.
        const std::string name = index >= 0 ? std::string("--") + OPTIONS[index].name : std::string();
        // optarg is null for an option without a value, and a std::string cannot be made from
        // null.
        const std::string value = optarg ? optarg : "";
        switch (id) {
        case OPTION_HELP:
            line->action = CommandLine::Action::Help;
            return true;
        case OPTION_VERSION:
            line->action = CommandLine::Action::Version;
            return true;
        case OPTION_SCALE:
            if (!ParseScale(value, &line->view.scale)) {
                *problem = name + " takes a whole number from 1 to " + std::to_string(MAX_WINDOW_SCALE) +
                           " or auto, not \"" + value + "\"";
                return false;
            }
            break;
        case OPTION_FULLSCREEN:
            line->view.fullscreen = true;
            break;
        case OPTION_CAPTURE:
            // "--capture=" does carry a value as far as getopt_long is concerned, an empty one.
            if (value.empty()) {
                *problem = name + " needs a folder or file name";
                return false;
            }
            line->capture = true;
            line->request.out = value;
            break;
        case OPTION_SECONDS:
            // Zero is tested apart from the parsing, so a recording of no length is refused with
            // the same message.
            if (!ParseSeconds(value, &line->request.seconds) || line->request.seconds == 0) {
                *problem = name + " takes a number of seconds above 0 and up to " +
                           std::to_string(MAX_CAPTURE_SECONDS) + ", not \"" + value + "\"";
                return false;
            }
            break;
        case OPTION_FPS:
            if (!ReadCaptureFps(name, value, &line->request.fps, problem))
                return false;
            break;
        case OPTION_KEYS:
            if (!ReadCaptureKeys(name, value, &line->request.keys, problem))
                return false;
            break;
        case OPTION_PACK:
            if (!PackKindOf(value, &line->packKind)) {
                *problem = name + " makes a .exe or a .html file, not \"" + value + "\"";
                return false;
            }
            line->pack = true;
            line->packOut = value;
            break;
        case OPTION_CHECK:
            line->check = true;
            break;
        case OPTION_JSON:
            line->json = true;
            break;
        case OPTION_WATCH:
            line->watch = true;
            break;
        }
        // --check and --json count as other options here, just as --pack does for --check below.
        // Only the first offender is kept, for the message to name.
        if (id != OPTION_PACK && otherThanPack.empty())
            otherThanPack = name;
        if (id != OPTION_CHECK && id != OPTION_JSON && otherThanCheck.empty())
            otherThanCheck = name;
        // --scale is in neither this group nor the next, because it applies to the window and to a
        // capture alike.
        if ((id == OPTION_FULLSCREEN || id == OPTION_WATCH) && windowOption.empty())
            windowOption = name;
        if ((id == OPTION_SECONDS || id == OPTION_FPS || id == OPTION_KEYS) && captureOption.empty())
            captureOption = name;
    }
    // Folders before a "--" were handed back during the scan; this takes those after it. So "--
    // -old" names a folder that starts with a dash.
    for (int i = optind; i < argc; ++i)
        if (!takeFolder(args[i]))
            return false;

    // Waiting until now lets "--seconds 5 --capture out.mp4" pass although the length comes first.
    if (!captureOption.empty() && !line->capture) {
        *problem = captureOption + " goes with --capture";
        return false;
    }
    if (!windowOption.empty() && line->capture) {
        *problem = windowOption + " is for the window, and a capture shows none";
        return false;
    }
    if (line->json && !line->check) {
        *problem = "--json goes with --check";
        return false;
    }
    // Tested before the rule for --pack, so "--pack a.exe --check" is answered with the message
    // about --check, naming --pack.
    if (line->check && !otherThanCheck.empty()) {
        *problem = "--check takes no other option but --json, not " + otherThanCheck;
        return false;
    }
    if (line->pack && !otherThanPack.empty()) {
        *problem = "--pack takes no other option, not " + otherThanPack;
        return false;
    }
    // With no screen to fit, auto is the program's own size.
    if (line->capture)
        line->request.scale = std::max(line->view.scale, 1);
    return true;
}
