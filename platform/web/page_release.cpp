#include "page_release.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <emscripten.h>

#include "pack/base64.h"
#include "pack/payload.h"
#include "page.h"

namespace {

// The text of the element with the given id, to be freed; null when the
// page has no such element.
// clang-format off
EM_JS(char*, js_element_text, (const char* id), {
    const element = document.getElementById(UTF8ToString(id));
    if (!element)
        return 0;
    const text = element.textContent;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// clang-format on

// The files of the payload text holds in base64; false, with what is wrong
// with it, for one that does not check out.
bool ReadRelease(const std::string& text, std::vector<PackedFile>* files, std::string* problem)
{
    std::vector<std::uint8_t> payload;
    if (!DecodeBase64(text, &payload)) {
        *problem = "it is not base64";
        return false;
    }
    // 0 is no trailer, or one of no files, which no packer makes; ReadPayload
    // could take either for an empty release.
    const std::size_t size = payload.size() - PAYLOAD_TRAILER_SIZE;
    if (payload.size() <= PAYLOAD_TRAILER_SIZE || PayloadSize(payload.data() + size) == 0) {
        *problem = "it does not end in a payload's trailer";
        return false;
    }
    if (!ReadPayload(payload.data(), size, payload.data() + size, files)) {
        *problem = "its files do not check out against its trailer";
        return false;
    }
    return true;
}

}  // namespace

bool UnpackPageRelease(const char* folder)
{
    char* text = js_element_text(PAGE_RELEASE_ID);
    if (!text)
        return false;
    std::vector<PackedFile> files;
    std::string problem;
    const bool read = ReadRelease(text, &files, &problem);
    std::free(text);
    if (!read) {
        SetPageNotice("the release packed into this page is damaged (" + problem + ") and is ignored");
        return false;
    }
    mkdir(folder, 0755);
    for (const PackedFile& file : files) {
        std::FILE* out = std::fopen((std::string(folder) + "/" + file.name).c_str(), "wb");
        if (!out)
            continue;
        std::fwrite(file.data.data(), 1, file.data.size(), out);
        std::fclose(out);
    }
    return true;
}
