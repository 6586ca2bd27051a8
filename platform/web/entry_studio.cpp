// The process entry of the studio page (studio.html): the program runs on
// the release the maker gives the studio, in the page's back end, and again
// on the new files each time they change, as readme-intro --watch does on a
// folder: on the page being read, with the song playing on unless the
// module itself changed. A run the viewer ends (Escape) leaves the frame
// black until the next files come. Asked for a still frame, it shows that
// frame of the first release given.
//
// The page gives the files (studio_side.js); the studio keeps them in
// STUDIO_FOLDER, where its check and packer read them (studio_tools.h), and
// the program runs on a copy of them in its release folder, made only
// between runs, so that a run reads the files it started with.
#include <unistd.h>

#include <string>
#include <vector>

#include <emscripten.h>
#include <windows.h>

#include "browser_page.h"
#include "release/release_names.h"
#include "still_frame.h"
#include "studio_tools.h"
#include "files/file_changes.h"
#include "watch/watch_host.h"
#include "web_backend.h"

namespace {

const char* const RELEASE_FOLDER = "/release";

// The names of the release's files that changed since it was last asked,
// one a line, to be freed; null when none did.
// clang-format off
EM_JS(char*, js_changed_files, (), {
    return readmeIntroProgram.cString(readmeIntroProgram.studio.changed());
});
// clang-format on

// clang-format off
EM_JS(void, js_copy_studio_files, (const char* from, const char* to), {
    readmeIntroProgram.studio.copy(UTF8ToString(from), UTF8ToString(to));
});
// clang-format on

// Whether the page has given files yet.
// clang-format off
EM_JS(bool, js_files_held, (), { return readmeIntroProgram.studio.held(); });
// clang-format on

// Returns once the page has given new files.
// clang-format off
EM_ASYNC_JS(void, js_files_given, (), {
    await readmeIntroProgram.studio.given();
});
// clang-format on

// The release's changes as the page gives them.
class StudioFiles : public FileChanges {
public:
    bool Changed(std::vector<std::string>* names) override
    {
        char* changed = js_changed_files();
        if (!changed)
            return false;
        std::string lines = changed;
        std::free(changed);
        for (std::size_t at = 0; at < lines.size();) {
            std::size_t end = lines.find('\n', at);
            if (end == std::string::npos)
                end = lines.size();
            if (names && end > at)
                names->push_back(lines.substr(at, end - at));
            at = end + 1;
        }
        return true;
    }
};

}  // namespace

int main()
{
    TellProgramFacts({std::begin(RELEASE_FILES), std::end(RELEASE_FILES)});
    SetPresentationState("loading");
    UseStudioPlayers();
    js_copy_studio_files(STUDIO_FOLDER, RELEASE_FOLDER);
    chdir(RELEASE_FOLDER);

    // A still frame of the release the studio is given, once it is given:
    // the program composes it from its first page, as the site's does, and
    // the page starts afresh for another release.
    StillFrameRequest still;
    std::string problem;
    if (PageAsksForStillFrame(&still, &problem)) {
        if (problem.empty()) {
            if (!js_files_held()) {
                js_files_given();
                js_copy_studio_files(STUDIO_FOLDER, RELEASE_FOLDER);
            }
            RunStillFrame(still);
        } else {
            ShowNotice(problem);
        }
        SetPresentationState("ended");
        return 0;
    }

    static WebBackend s_page;
    static StudioFiles s_files;
    Backend parts = s_page.Parts();
    static WatchHost s_watch(*parts.host, s_files, MODULE_FILE);
    parts.host = &s_watch;
    UseBackend(parts);
    for (;;) {
        WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
        if (!s_watch.TakeRestart()) {
            SetPresentationState("ended");
            js_files_given();
            s_files.Changed(nullptr);
        }
        js_copy_studio_files(STUDIO_FOLDER, RELEASE_FOLDER);
    }
}
