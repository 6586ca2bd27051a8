#include "page_release.h"

#include <string>

#include <emscripten.h>

#include "page.h"
#include "release_files.h"

namespace {

// What js_unpack_release says of the page (1: a release it read), and of
// each file.
constexpr int NO_RELEASE = 0;
constexpr int NOT_AN_OBJECT = 2;
constexpr int FILE_WRITTEN = 1;
constexpr int FILE_UNREADABLE = 2;

constexpr int FILE_COUNT = sizeof RELEASE_FILES / sizeof RELEASE_FILES[0];

// Writes each name (one a line) that the element with the given id holds
// into folder; states gets, for each, 0 (absent), FILE_WRITTEN or
// FILE_UNREADABLE. atob alone would take unpadded and whitespace-broken
// text, and so a cut file, for whole.
// clang-format off
EM_JS(int, js_unpack_release, (const char* id, const char* names, const char* folder, int* states), {
    const element = document.getElementById(UTF8ToString(id));
    if (!element)
        return 0;
    const into = UTF8ToString(folder);
    FS.mkdirTree(into);
    let files = null;
    try {
        files = JSON.parse(element.textContent);
    } catch (e) {
    }
    if (files === null || typeof files !== "object" || Array.isArray(files))
        return 2;
    const base64 = /^[A-Za-z0-9+/]*={0,2}$/;
    UTF8ToString(names).split("\n").forEach((name, i) => {
        const text = files[name];
        let state = 0;
        if (text !== undefined) {
            state = 2;
            if (typeof text === "string" && text.length % 4 === 0 && base64.test(text)) {
                const binary = atob(text);
                const bytes = new Uint8Array(binary.length);
                for (let j = 0; j < binary.length; j++)
                    bytes[j] = binary.charCodeAt(j);
                FS.writeFile(into + "/" + name, bytes);
                state = 1;
            }
        }
        HEAP32[(states >> 2) + i] = state;
    });
    return 1;
});
// clang-format on

// "a", "a and b", "a, b and c".
std::string ListOf(const std::string* items, int count)
{
    std::string list;
    for (int i = 0; i < count; i++)
        list += (i == 0 ? "" : i == count - 1 ? " and " : ", ") + items[i];
    return list;
}

}  // namespace

bool UnpackPageRelease(const char* folder)
{
    std::string names;
    std::string all[FILE_COUNT];
    for (int i = 0; i < FILE_COUNT; i++) {
        names += (i == 0 ? "" : "\n") + std::string(RELEASE_FILES[i]);
        all[i] = RELEASE_FILES[i];
    }
    int states[FILE_COUNT] = {};
    const int found = js_unpack_release(PAGE_RELEASE_ID, names.c_str(), folder, states);
    if (found == NO_RELEASE)
        return false;
    if (found == NOT_AN_OBJECT) {
        SetPageNotice("the release in the page could not be read: it is not a JSON object");
        return true;
    }
    std::string unreadable[FILE_COUNT];
    int unreadableCount = 0;
    bool any = false;
    for (int i = 0; i < FILE_COUNT; i++) {
        if (states[i] == FILE_UNREADABLE)
            unreadable[unreadableCount++] = RELEASE_FILES[i];
        any = any || states[i] == FILE_WRITTEN;
    }
    if (unreadableCount > 0)
        SetPageNotice(ListOf(unreadable, unreadableCount) + " in the page could not be read: not base64");
    else if (!any)
        SetPageNotice("the release in the page holds none of " + ListOf(all, FILE_COUNT));
    return true;
}
