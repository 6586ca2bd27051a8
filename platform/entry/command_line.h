// The command line of the process: no arguments to show the release in the
// current folder, or the options of a capture.
#pragma once

#include <string>

#include "capture/capture_request.h"

struct CommandLine {
    bool capture = false;
    CaptureRequest request;  // when capture is set
};

// What --help would print, and what a usage error prints after its reason.
extern const char* const USAGE;

// Reads argv. false, with the reason in *problem, for an unknown option or
// argument, a missing or bad value, or a capture option without --capture.
bool ParseCommandLine(int argc, char** argv, CommandLine* line, std::string* problem);
