/*
 * Reads argv in one pass from left to right and fills a CommandLine, stopping at the first mistake
 * or at --help or --version. An option with a value gets its text from TakeValue, which may step
 * the loop's index on, and then has it parsed and checked. Which options go together is judged
 * after the loop, since they may come in any order. When the result is false, the CommandLine may
 * be partly filled.
 */
#include "command_line.h"

#include <cstdlib>
#include <cstring>

const char* const USAGE = "usage: readme-intro [OPTIONS] [RELEASE_DIR]\n"
                          "\n"
                          "Shows the release in RELEASE_DIR (default: the current folder): its readme\n"
                          "pelgar2.txt, its picture artwork.png and its module chiptune2.it. A missing file\n"
                          "leaves its part empty. Left and Right turn the page, F11 or Alt+Enter switches\n"
                          "full screen, Escape leaves.\n"
                          "\n"
                          "  --scale N      show the window N times its size, 1 to 8, or auto (the default):\n"
                          "                 the largest N at which it fits within half the screen's width\n"
                          "                 and height\n"
                          "  --fullscreen   start in full screen\n"
                          "  --capture OUT  record the presentation instead of showing it, with no display\n"
                          "                 and no sound device: OUT is a folder (frame-000000.png ... and\n"
                          "                 audio.wav) or a .mkv (FFV1 and FLAC, lossless), .mp4 (H.264 and\n"
                          "                 AAC) or .webm (VP9 and Opus) file\n"
                          "  --seconds S    how long to record, in seconds, fractions allowed (default 20,\n"
                          "                 at most 86400)\n"
                          "  --fps N        frames per second, 1 to 1000 (default 60)\n"
                          "  --keys LIST    keys pressed while recording, as TIME:KEY,TIME:KEY,... with TIME\n"
                          "                 in seconds and KEY Left, Right or Escape (2:Right,4.5:Right)\n"
                          "  --help         show this and leave\n"
                          "  --version      show the version and leave\n";

namespace {

// The value of an option given as "--name value" or "--name=value".
bool TakeValue(int argc, char** argv, int* i, const char* name, std::string* value, std::string* problem)
{
    // The caller has matched the name with Named, so arg[n] is either '=' or the end of the
    // argument.
    const char* arg = argv[*i];
    const std::size_t n = std::strlen(name);
    // "--fps=" gives an empty value here, and the option's own check refuses it.
    if (arg[n] == '=') {
        *value = arg + n + 1;
        return true;
    }
    // With no '=', the value is the next argument, whatever it starts with; stepping *i keeps the
    // loop from reading it again as an option.
    if (*i + 1 >= argc) {
        *problem = std::string(name) + " needs a value";
        return false;
    }
    *value = argv[++*i];
    return true;
}

bool Named(const char* arg, const char* name)
{
    const std::size_t n = std::strlen(name);
    // The character after the name must end it: "--fps=30" matches --fps, and "--fpsx" does not.
    return std::strncmp(arg, name, n) == 0 && (arg[n] == '\0' || arg[n] == '=');
}

bool ParseScale(const std::string& text, int* scale)
{
    // A scale of 0 stands for auto.
    if (text == "auto") {
        *scale = 0;
        return true;
    }
    // A single digit is compared as a character, which holds as long as MAX_WINDOW_SCALE is at
    // most 9. "12" fails by its length, and so does an empty text.
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + MAX_WINDOW_SCALE)
        return false;
    *scale = text[0] - '0';
    return true;
}

bool ParseFps(const std::string& text, int* fps)
{
    // Digits alone rule out signs and spaces, and at most four of them keep atoi within range:
    // "0060" gives 60, "00060" is refused.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int value = std::atoi(text.c_str());
    if (value < MIN_CAPTURE_FPS || value > MAX_CAPTURE_FPS)
        return false;
    *fps = value;
    return true;
}

}  // namespace

bool ParseCommandLine(int argc, char** argv, CommandLine* line, std::string* problem)
{
    bool captureOption = false;
    bool windowOption = false;
    // A folder may be given as "", so this flag, not an empty releaseDir, tells whether one has
    // been named.
    bool folderGiven = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        std::string value;
        // After "--" everything is a folder, even with a leading dash. A lone "-" and an empty
        // argument count as folders as well.
        if (optionsEnded || arg[0] != '-' || arg[1] == '\0') {
            if (folderGiven) {
                *problem = "one release folder at most, not \"" + line->releaseDir + "\" and \"" + arg + "\"";
                return false;
            }
            folderGiven = true;
            line->releaseDir = arg;
        } else if (std::strcmp(arg, "--") == 0) {
            optionsEnded = true;
        } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            // Leaves at once: later arguments are not looked at, and the checks after the loop are
            // skipped.
            line->action = CommandLine::Action::Help;
            return true;
        } else if (std::strcmp(arg, "--version") == 0) {
            line->action = CommandLine::Action::Version;
            return true;
        } else if (Named(arg, "--scale")) {
            if (!TakeValue(argc, argv, &i, "--scale", &value, problem))
                return false;
            if (!ParseScale(value, &line->view.scale)) {
                *problem = "--scale takes a whole number from 1 to 8 or auto, not \"" + value + "\"";
                return false;
            }
            // Noted but not judged yet, since --capture may still follow.
            windowOption = true;
        } else if (std::strcmp(arg, "--fullscreen") == 0) {
            line->view.fullscreen = true;
            windowOption = true;
        } else if (Named(arg, "--capture")) {
            if (!TakeValue(argc, argv, &i, "--capture", &value, problem))
                return false;
            if (value.empty()) {
                *problem = "--capture needs a folder or file name";
                return false;
            }
            line->capture = true;
            line->request.out = value;
        } else if (Named(arg, "--seconds")) {
            if (!TakeValue(argc, argv, &i, "--seconds", &value, problem))
                return false;
            // A length of 0 would leave no frame to record, so it is refused even if it parses.
            if (!ParseSeconds(value, &line->request.seconds) || line->request.seconds == 0) {
                *problem = "--seconds takes a number of seconds above 0 and up to 86400, not \"" + value + "\"";
                return false;
            }
            captureOption = true;
        } else if (Named(arg, "--fps")) {
            if (!TakeValue(argc, argv, &i, "--fps", &value, problem))
                return false;
            if (!ParseFps(value, &line->request.fps)) {
                *problem = "--fps takes a whole number from 1 to 1000, not \"" + value + "\"";
                return false;
            }
            captureOption = true;
        } else if (Named(arg, "--keys")) {
            if (!TakeValue(argc, argv, &i, "--keys", &value, problem))
                return false;
            std::string bad;
            if (!ParseKeys(value, &line->request.keys, &bad)) {
                *problem = "--keys: \"" + bad + "\" is not TIME:KEY with KEY Left, Right or Escape";
                return false;
            }
            captureOption = true;
        } else {
            *problem = std::string("unknown option \"") + arg + "\"";
            return false;
        }
    }
    // The request is used for a capture alone, so without one these options would have no effect.
    if (captureOption && !line->capture) {
        *problem = "--seconds, --fps and --keys go with --capture";
        return false;
    }
    if (windowOption && line->capture) {
        *problem = "--scale and --fullscreen are for the window, and a capture shows none";
        return false;
    }
    return true;
}
