// A still frame: the page's address asks for one (?frame=K&fps=N&keys=LIST)
// and the program composes frame K of the release as the desktop's --capture
// does (the same clock and key schedule, --keys' syntax), shows it, with its
// text, and stops. A link to a moment, which equals the native capture's
// frame byte for byte.
//
// Threads: the program's one thread, which gives the page its turn every so
// often while it composes the frames before the one asked for.
#pragma once

#include <cstdint>
#include <string>

#include "capture/capture_request.h"

struct StillFrameRequest {
    std::int64_t frame = 0;
    CaptureRequest request;
};

// Whether the page's address asks for a still frame: false when it does
// not. When it does but one cannot be made of it, *problem says why (as the
// command line's options say it) and *still is left as it was.
bool PageAsksForStillFrame(StillFrameRequest* still, std::string* problem);

// Runs the program on a capture's back end up to the frame asked for, and
// shows it and its text on the page. The program's exit code.
int RunStillFrame(const StillFrameRequest& still);
