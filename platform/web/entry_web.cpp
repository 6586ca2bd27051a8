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

#include "capture/capture_backend.h"
#include "page.h"
#include "page_release.h"
#include "release/release_names.h"
#include "surface_store_canvas.h"
#include "web_backend.h"

namespace {

const char* const RELEASE_FOLDER = "/release";

// Where font_match_bundled.cpp opens the fonts: the site's come with its
// program, the player's from its page.
const char* const FONT_FOLDER = "/fonts";

// Frames a still frame composes before the page has its turn.
constexpr int FRAMES_BETWEEN_TURNS = 32;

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

// Gives the page its thread for a moment.
// clang-format off
EM_ASYNC_JS(void, js_yield, (), {
    await new Promise(resolve => setTimeout(resolve, 0));
});
// clang-format on

// The release folder as a prefix of addresses: "" for beside the page.
std::string ReleaseBase()
{
    std::string base;
    if (PageParameter("release", &base) && !base.empty() && base.back() != '/')
        base += '/';
    return base;
}

void FetchRelease()
{
    const std::string base = ReleaseBase();
    const std::string names = std::string(README_FILE) + "\n" + ARTWORK_FILE + "\n" + MODULE_FILE;
    if (js_fetch_release(base.c_str(), names.c_str(), RELEASE_FOLDER) == 0)
        SetPageNotice(NoneOfTheReleaseFiles() + " could be fetched from \"" + (base.empty() ? "./" : base) + "\"");
}

struct StillFrameRequest {
    int frame = 0;
    CaptureRequest request;
};

// The still frame the address asks for; false, with the reason, for one
// that cannot be made.
bool ReadStillFrame(const std::string& frame, StillFrameRequest* still, std::string* problem)
{
    std::string text;
    if (PageParameter("fps", &text) && !ParseWholeNumber(text, MIN_CAPTURE_FPS, MAX_CAPTURE_FPS, &still->request.fps)) {
        *problem = "fps takes a whole number from " + std::to_string(MIN_CAPTURE_FPS) + " to " +
                   std::to_string(MAX_CAPTURE_FPS) + ", not \"" + text + "\"";
        return false;
    }
    const int lastFrame = MAX_CAPTURE_SECONDS * still->request.fps - 1;
    if (!ParseWholeNumber(frame, 0, lastFrame, &still->frame)) {
        *problem = "frame takes a whole number from 0 to " + std::to_string(lastFrame) + ", not \"" + frame + "\"";
        return false;
    }
    std::string bad;
    if (PageParameter("keys", &text) && !text.empty() && !ParseKeys(text, &still->request.keys, &bad)) {
        *problem = "keys: \"" + bad + "\" is not TIME:KEY with KEY Left, Right or Escape";
        return false;
    }
    return true;
}

// Shows the frame wanted. A far frame takes many before it, so the page gets
// its thread back every so often and stays responsive meanwhile.
class StillFrame : public CaptureFrames {
public:
    explicit StillFrame(std::int64_t wanted) : m_wanted(wanted) {}

    void TakeFrame(std::int64_t frame, const BYTE* pixels, LONG pitch, int width, int height) override
    {
        if (frame == m_wanted)
            ShowOnCanvas(pixels, pitch, width, height);
        if ((frame + 1) % FRAMES_BETWEEN_TURNS == 0)
            js_yield();
    }

    void TakeText(std::int64_t frame, const std::vector<DrawnText>& text) override
    {
        if (frame == m_wanted)
            ShowPageText(text);
    }

private:
    std::int64_t m_wanted;
};

int RunStillFrame(const StillFrameRequest& still)
{
    StillFrame shown(still.frame);
    CaptureBackend capture(still.request.fps, still.request.keys, still.frame + 1, shown);
    UseBackend(capture.Parts());
    const int code = WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
    UseBackend(Backend());
    return code;
}

}  // namespace

int main()
{
    SetPageState("loading");
    UnpackPageFonts(FONT_FOLDER);
    if (!UnpackPageRelease(RELEASE_FOLDER))
        FetchRelease();
    chdir(RELEASE_FOLDER);
    std::string frame;
    int code = 0;
    if (PageParameter("frame", &frame)) {
        StillFrameRequest still;
        std::string problem;
        if (ReadStillFrame(frame, &still, &problem)) {
            code = RunStillFrame(still);
        } else {
            std::fprintf(stderr, "readme-intro: %s\n", problem.c_str());
            SetPageNotice(problem);
        }
    } else {
        static WebBackend s_page;
        UseBackend(s_page.Parts());
        code = WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
    }
    SetPageState("ended");
    return code;
}
