// The command line of the process: readme-intro [OPTIONS] [RELEASE_DIR]. The
// process entry reads it before anything else runs. It is read with
// getopt_long, whose state belongs to the process: one thread at a time.
#pragma once

#include <string>

#include "capture/capture_request.h"
#include "release/pack_release.h"
#include "windowed/window_scale.h"

struct CommandLine {
    enum class Action { Show, Help, Version };
    Action action = Action::Show;
    std::string releaseDir;  // "" for the current folder
    ViewOptions view;
    bool capture = false;
    CaptureRequest request;  // when capture is set
    bool pack = false;
    std::string packOut;  // when pack is set: the file to make
    PackKind packKind = PackKind::Exe;
    bool check = false;  // report on the release instead of showing it
    bool json = false;   // with check: the report as JSON
    bool watch = false;  // follow the release folder's changes while showing it
};

// What --help prints, and what a usage error prints after its reason.
const std::string& Usage();

// Reads argv, which it leaves as it was, and may be called again on another.
// The folder may stand before, between or after the options, "--" ends them,
// and a value follows its option as "--scale 3" or "--scale=3". Options are
// known by their whole names only, so that a new option never makes an
// abbreviation someone uses ambiguous. false, with the reason in *problem, for
// an unknown option, more than one folder, a missing or bad value, a capture
// option without --capture, --fullscreen or --watch with it, --pack with another option,
// a --pack file that is neither .exe nor .html, --check with an option other
// than --json, or --json without --check. With --capture, --scale
// sets the request's scale.
bool ParseCommandLine(int argc, char** argv, CommandLine* line, std::string* problem);
