#include "browser_page.h"

#include <cstdlib>

#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <windows.h>

#include "backend/program_screen.h"
#include "vorgfx/frame_placement.h"

namespace {

std::string s_notice;
std::vector<DrawnText> s_shownText;

// clang-format off
EM_JS(void, js_show_text, (const char* json), { readmeIntroProgram.showText(JSON.parse(UTF8ToString(json))); });
// clang-format on

// [[x, y, width, height, left, top, right, bottom, "text"], ...]; a string
// that is not UTF-8 with replacement characters.
std::string TextAsJson(const std::vector<DrawnText>& text)
{
    nlohmann::json runs = nlohmann::json::array();
    for (const DrawnText& t : text)
        runs.push_back({t.x, t.y, t.width, t.height, t.left, t.top, t.right, t.bottom, t.utf8});
    return runs.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// clang-format off
EM_JS(void, js_tell_facts, (int width, int height, int left, int right, const char* files), {
    readmeIntroProgram.facts({width, height, left, right, files : UTF8ToString(files).split("\n")});
});
// clang-format on

// clang-format off
EM_JS(void, js_set_state, (const char* state), { readmeIntroProgram.state(UTF8ToString(state)); });
// clang-format on

// clang-format off
EM_JS(void, js_set_notice, (const char* text), { readmeIntroProgram.notice(UTF8ToString(text)); });
// clang-format on

// clang-format off
EM_JS(char*, js_parameter, (const char* name), {
    return readmeIntroProgram.cString(readmeIntroProgram.parameter(UTF8ToString(name)));
});
// clang-format on

void TellProgramFacts(const std::vector<std::string>& releaseFiles)
{
    std::string files;
    for (const std::string& name : releaseFiles)
        files += (files.empty() ? "" : "\n") + name;
    js_tell_facts(PROGRAM_SCREEN_W, PROGRAM_SCREEN_H, VK_LEFT, VK_RIGHT, files.c_str());
}

void SetPresentationState(const char* state)
{
    js_set_state(state);
}

void ShowFrameText(const std::vector<DrawnText>& text)
{
    if (text == s_shownText)
        return;
    s_shownText = text;
    js_show_text(TextAsJson(text).c_str());
}

void ShowNotice(const std::string& text)
{
    s_notice += (s_notice.empty() ? "" : "; ") + text;
    js_set_notice(s_notice.c_str());
}

bool AddressParameter(const char* name, std::string* value)
{
    char* found = js_parameter(name);
    if (!found)
        return false;
    *value = found;
    std::free(found);
    return true;
}

// Where the page puts the frame in an output of this many device pixels:
// PlaceFrameEvenly's x, y, width, height, smooth (0 or 1) and repeat, for the
// page's script, which asks whenever the page's size or pixel ratio changes.
extern "C" EMSCRIPTEN_KEEPALIVE const int* readme_intro_place_frame(int outputWidth, int outputHeight)
{
    static int s_place[6];
    const FramePlacement place = PlaceFrameEvenly(PROGRAM_SCREEN_W, PROGRAM_SCREEN_H, outputWidth, outputHeight);
    s_place[0] = place.x;
    s_place[1] = place.y;
    s_place[2] = place.width;
    s_place[3] = place.height;
    s_place[4] = place.smooth ? 1 : 0;
    s_place[5] = place.repeat;
    return s_place;
}
