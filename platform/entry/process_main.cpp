// The process entry: reads the command line, chooses the back end (the live
// one, or a capture) and runs the program's WinMain on it.
#include <cstdio>
#include <string>

#include <windows.h>

#include "capture/recorder.h"
#include "command_line.h"

int main(int argc, char** argv)
{
    CommandLine line;
    std::string problem;
    if (!ParseCommandLine(argc, argv, &line, &problem)) {
        std::fprintf(stderr, "readme-intro: %s\n\n%s", problem.c_str(), USAGE);
        return 2;
    }

    // WinMain takes the command line without the program name, as one string.
    std::string cmdLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            cmdLine += ' ';
        cmdLine += argv[i];
    }
    if (!line.capture)
        return WinMain(nullptr, nullptr, cmdLine.data(), SW_SHOWDEFAULT);

    Recorder recorder(line.request);
    std::string error;
    if (!recorder.Start(&error)) {
        std::fprintf(stderr, "readme-intro: cannot write \"%s\": %s\n", line.request.out.c_str(), error.c_str());
        return 1;
    }
    const int code = WinMain(nullptr, nullptr, cmdLine.data(), SW_SHOWDEFAULT);
    if (!recorder.Finish(&error)) {
        std::fprintf(stderr, "readme-intro: cannot write \"%s\": %s; nothing was kept\n", line.request.out.c_str(),
                     error.c_str());
        return 1;
    }
    return code;
}
