#include "page.h"

#include <cstdio>
#include <cstdlib>

#include <emscripten.h>
#include <windows.h>

#include "backend/program_screen.h"
#include "vorgfx/frame_placement.h"

namespace {

std::string s_notice;
std::vector<DrawnText> s_shownText;

// clang-format off
EM_JS(void, js_show_text, (const char* json), { readmeIntroProgram.showText(JSON.parse(UTF8ToString(json))); });
// clang-format on

// A string as JSON writes it.
void AppendJsonString(std::string& out, const std::string& text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// [[x, y, width, height, left, top, right, bottom, "text"], ...]
std::string TextAsJson(const std::vector<DrawnText>& text)
{
    std::string json = "[";
    for (const DrawnText& t : text) {
        if (json.size() > 1)
            json += ',';
        json += '[';
        for (const int n : {t.x, t.y, t.width, t.height, t.left, t.top, t.right, t.bottom})
            json += std::to_string(n) + ',';
        AppendJsonString(json, t.utf8);
        json += ']';
    }
    return json + "]";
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
    const value = readmeIntroProgram.parameter(UTF8ToString(name));
    if (value === null)
        return 0;
    const size = lengthBytesUTF8(value) + 1;
    const copy = _malloc(size);
    stringToUTF8(value, copy, size);
    return copy;
});
// clang-format on

void TellPageFacts(const std::vector<std::string>& releaseFiles)
{
    std::string files;
    for (const std::string& name : releaseFiles)
        files += (files.empty() ? "" : "\n") + name;
    js_tell_facts(PROGRAM_SCREEN_W, PROGRAM_SCREEN_H, VK_LEFT, VK_RIGHT, files.c_str());
}

void SetPageState(const char* state)
{
    js_set_state(state);
}

void ShowPageText(const std::vector<DrawnText>& text)
{
    if (text == s_shownText)
        return;
    s_shownText = text;
    js_show_text(TextAsJson(text).c_str());
}

void SetPageNotice(const std::string& text)
{
    s_notice += (s_notice.empty() ? "" : "; ") + text;
    js_set_notice(s_notice.c_str());
}

bool PageParameter(const char* name, std::string* value)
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
