// The Linux process entry: reads the command line, goes into the release
// folder, chooses the back end (the live one, or a capture) and runs the
// program's WinMain on it, under --watch again each time the release's files
// change; or packs the release into a player.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <windows.h>

#include "backend/backend.h"
#include "recording/recorder.h"
#include "command_line.h"
#include "gdi/font_match.h"
#include "files/folder_watch.h"
#include "live_backends.h"
#include "release/release_names.h"
#include "music/song_carry.h"
#include "music/song.h"
#include "release/release_check.h"
#include "watch/watch_host.h"

namespace {

namespace fs = std::filesystem;

// The program opens its files in the current folder, as it would when
// started from the release's folder on Windows. One line on stderr and false
// when the folder cannot be entered.
bool EnterReleaseFolder(const std::string& folder)
{
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (!fs::exists(status)) {
        std::fprintf(stderr, "readme-intro: no release folder \"%s\": it does not exist\n", folder.c_str());
        return false;
    }
    if (!fs::is_directory(status)) {
        std::fprintf(stderr, "readme-intro: \"%s\" is not a folder\n", folder.c_str());
        return false;
    }
    if (chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "readme-intro: cannot open the release folder \"%s\": %s\n", folder.c_str(),
                     std::strerror(errno));
        return false;
    }
    return true;
}

// A folder with none of the release's files is most likely the wrong one;
// the presentation still runs, with its parts empty.
void WarnWhenNoReleaseFile(const std::string& folder)
{
    std::error_code ec;
    for (const char* name : RELEASE_FILES)
        if (fs::exists(name, ec))
            return;
    std::fprintf(stderr, "readme-intro: %s is in \"%s\"\n", NoneOfTheReleaseFiles().c_str(),
                 folder.empty() ? "." : folder.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    CommandLine line;
    std::string problem;
    if (!ParseCommandLine(argc, argv, &line, &problem)) {
        std::fprintf(stderr, "readme-intro: %s\n\n%s", problem.c_str(), Usage().c_str());
        return 2;
    }
    if (line.action == CommandLine::Action::Help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (line.action == CommandLine::Action::Version) {
        std::printf("readme-intro %s\n", INTRO_VERSION);
        return 0;
    }
    if (line.check)
        return CheckRelease(line.releaseDir, line.json ? CheckForm::Json : CheckForm::Text);
    if (line.pack) {
        // What a viewer of the packed release will miss, as --check says it.
        for (const std::string& finding : ReleaseFileFindings(line.releaseDir))
            std::printf("readme-intro: %s\n", finding.c_str());
        return PackRelease(line.packOut, line.packKind, line.releaseDir);
    }

    // A watch follows a folder; a file named instead is a mistake in the
    // command, where without --watch it is a release that cannot be shown.
    std::error_code ec;
    if (line.watch && !line.releaseDir.empty() && fs::exists(line.releaseDir, ec) &&
        !fs::is_directory(line.releaseDir, ec)) {
        std::fprintf(stderr, "readme-intro: --watch follows a folder, and \"%s\" is not one\n\n%s",
                     line.releaseDir.c_str(), Usage().c_str());
        return 2;
    }

    // The capture's output is named from where the user stands, before the
    // process moves into the release.
    const std::string shownOut = line.request.out;
    if (line.capture) {
        const fs::path absolute = fs::absolute(line.request.out, ec);
        if (!ec)
            line.request.out = absolute.string();
    }
    if (!line.releaseDir.empty() && !EnterReleaseFolder(line.releaseDir))
        return 1;
    WarnWhenNoReleaseFile(line.releaseDir);

    // WinMain takes the command line without the program name, as one string.
    std::string cmdLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            cmdLine += ' ';
        cmdLine += argv[i];
    }
    // The back end is chosen here, once: a live one from the table, or a
    // capture's. It starts before the start-up threads below: a library may
    // fork while it starts, and no thread of ours may run then.
    std::unique_ptr<WindowedBackend> live;
    std::unique_ptr<Recorder> recorder;
    FolderWatch watch;
    std::unique_ptr<WatchHost> watchHost;
    std::string error;
    if (line.capture) {
        recorder = std::make_unique<Recorder>(line.request);
        if (!recorder->Start(&error)) {
            std::fprintf(stderr, "readme-intro: cannot write \"%s\": %s\n", shownOut.c_str(), error.c_str());
            return 1;
        }
        UseBackend(recorder->Parts());
    } else {
        if (line.watch &&
            !watch.Start(".", std::vector<std::string>(std::begin(RELEASE_FILES), std::end(RELEASE_FILES)), &error)) {
            std::fprintf(stderr, "readme-intro: cannot watch \"%s\": %s\n",
                         line.releaseDir.empty() ? "." : line.releaseDir.c_str(), error.c_str());
            return 1;
        }
        live = StartLiveBackend(LiveBackends(), line.view).backend;
        Backend parts = live->Parts();
        if (line.watch) {
            watchHost = std::make_unique<WatchHost>(*parts.host, watch, MODULE_FILE);
            parts.host = watchHost.get();
        }
        UseBackend(parts);
    }
    PrepareFontMatching();
    PrepareSongLoading();
    int code = WinMain(nullptr, nullptr, cmdLine.data(), SW_SHOWDEFAULT);
    while (watchHost && watchHost->TakeRestart())
        code = WinMain(nullptr, nullptr, cmdLine.data(), SW_SHOWDEFAULT);
    // A viewer leaving in the moment of a save may leave a song carried for
    // a run that does not come.
    if (watchHost)
        CarrySongIntoNextRun(nullptr);
    // The parts live no longer than this function.
    UseBackend(Backend());
    if (recorder && !recorder->Finish(&error)) {
        std::fprintf(stderr, "readme-intro: cannot write \"%s\": %s; nothing was kept\n", shownOut.c_str(),
                     error.c_str());
        return 1;
    }
    return code;
}
