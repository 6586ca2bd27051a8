// The process entry in a browser page: takes the fonts and the release's
// files from the page itself, or fetches the files, reads the page's address
// and runs the program's WinMain on the page's back end, or, for a still
// frame, on a capture's.
//
// The address: ?release=DIR/ names the folder the files are fetched from
// (default: beside the page) when the page carries no release of its own
// (page_release.h); ?frame=K&fps=N&keys=LIST composes frame K as
// the desktop's --capture does (the same clock and key schedule, --keys'
// syntax), shows it and stops.
#include <unistd.h>

#include <cstdio>
#include <string>

#include <emscripten.h>

#include "browser_page.h"
#include "page_release.h"
#include "release/release_names.h"
#include "still_frame.h"
#include "web_backend.h"

namespace {

const char* const RELEASE_FOLDER = "/release";

// Where font_match_bundled.cpp opens the fonts: the site's come with its
// program, the player's from its page.
const char* const FONT_FOLDER = "/fonts";

// Fetches each name (one a line) from base into folder; an answer other
// than 200, or none, leaves the file out. How many were fetched.
// clang-format off
EM_ASYNC_JS(int, js_fetch_release, (const char* base, const char* names, const char* folder), {
    const from = UTF8ToString(base);
    const into = UTF8ToString(folder);
    FS.mkdirTree(into);
    const fetched = await Promise.all(UTF8ToString(names).split("\n").map(async name => {
        try {
            const response = await fetch(readmeIntroProgram.address(from + encodeURIComponent(name)));
            if (!response.ok)
                return 0;
            FS.writeFile(into + "/" + name, new Uint8Array(await response.arrayBuffer()));
            return 1;
        } catch (e) {
            return 0;
        }
    }));
    return fetched.reduce((sum, one) => sum + one, 0);
});
// clang-format on

// The release folder as a prefix of addresses: "" for beside the page.
std::string ReleaseBase()
{
    std::string base;
    if (AddressParameter("release", &base) && !base.empty() && base.back() != '/')
        base += '/';
    return base;
}

void FetchRelease()
{
    const std::string base = ReleaseBase();
    std::string names;
    for (const char* name : RELEASE_FILES)
        names += (names.empty() ? "" : "\n") + std::string(name);
    if (js_fetch_release(base.c_str(), names.c_str(), RELEASE_FOLDER) == 0)
        ShowNotice(NoneOfTheReleaseFiles() + " could be fetched from \"" + (base.empty() ? "./" : base) + "\"");
}

}  // namespace

int main()
{
    TellProgramFacts({std::begin(RELEASE_FILES), std::end(RELEASE_FILES)});
    SetPresentationState("loading");
    UnpackPageFonts(FONT_FOLDER);
    if (!UnpackPageRelease(RELEASE_FOLDER))
        FetchRelease();
    chdir(RELEASE_FOLDER);
    StillFrameRequest still;
    std::string problem;
    int code = 0;
    if (PageAsksForStillFrame(&still, &problem)) {
        if (problem.empty()) {
            code = RunStillFrame(still);
        } else {
            std::fprintf(stderr, "readme-intro: %s\n", problem.c_str());
            ShowNotice(problem);
        }
    } else {
        static WebBackend s_page;
        UseBackend(s_page.Parts());
        code = WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
    }
    SetPresentationState("ended");
    return code;
}
