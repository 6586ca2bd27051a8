// The command line of the process: readme-intro [OPTIONS] [RELEASE_DIR].
#pragma once

#include <string>

#include "capture/capture_request.h"
#include "win32/scaling.h"

struct CommandLine {
    enum class Action { Show, Help, Version };
    Action action = Action::Show;
    std::string releaseDir;  // "" for the current folder
    ViewOptions view;
    bool capture = false;
    CaptureRequest request;  // when capture is set
};

// What --help prints, and what a usage error prints after its reason.
extern const char* const USAGE;

// Reads argv. false, with the reason in *problem, for an unknown option, more
// than one folder, a missing or bad value, a capture option without
// --capture, or a window option with it.
bool ParseCommandLine(int argc, char** argv, CommandLine* line, std::string* problem);
