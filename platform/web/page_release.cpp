#include "page_release.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <emscripten.h>

#include "pack/base64.h"
#include "pack/gzip.h"
#include "pack/payload.h"
#include "browser_page.h"

namespace {

// The text of the element with the given id, to be freed; null when the
// page has no such element.
// clang-format off
EM_JS(char*, js_element_text, (const char* id), {
    return readmeIntroProgram.cString(readmeIntroProgram.elementText(UTF8ToString(id)));
});
// clang-format on

enum class Carried { Nothing, Files, Damaged };

// The files of the payload that the element with the given id holds in
// base64, compressed as one gzip member when gzipped. When it is Damaged,
// problem says how.
Carried ReadElement(const char* id, bool gzipped, std::vector<PackedFile>* files, std::string* problem)
{
    char* text = js_element_text(id);
    if (!text)
        return Carried::Nothing;
    std::vector<std::uint8_t> bytes;
    const bool base64 = DecodeBase64(text, &bytes);
    std::free(text);
    if (!base64) {
        *problem = "it is not base64";
        return Carried::Damaged;
    }
    if (gzipped) {
        std::vector<std::uint8_t> compressed;
        compressed.swap(bytes);
        if (!Gunzip(compressed, MAX_PAYLOAD_SIZE + PAYLOAD_TRAILER_SIZE, &bytes)) {
            *problem = "it is not one whole gzip member";
            return Carried::Damaged;
        }
    }
    return ReadWholePayload(bytes, files, problem) ? Carried::Files : Carried::Damaged;
}

void WriteFiles(const char* folder, const std::vector<PackedFile>& files)
{
    mkdir(folder, 0755);
    for (const PackedFile& file : files) {
        std::FILE* out = std::fopen((std::string(folder) + "/" + file.name).c_str(), "wb");
        if (!out)
            continue;
        std::fwrite(file.data.data(), 1, file.data.size(), out);
        std::fclose(out);
    }
}

}  // namespace

bool UnpackPageRelease(const char* folder)
{
    std::vector<PackedFile> files;
    std::string problem;
    switch (ReadElement(PAGE_RELEASE_ID, false, &files, &problem)) {
    case Carried::Nothing:
        return false;
    case Carried::Damaged:
        ShowNotice("the release packed into this page is damaged (" + problem + ") and is ignored");
        return false;
    case Carried::Files:
        break;
    }
    WriteFiles(folder, files);
    return true;
}

void UnpackPageFonts(const char* folder)
{
    std::vector<PackedFile> files;
    std::string problem;
    switch (ReadElement(PAGE_FONTS_ID, true, &files, &problem)) {
    case Carried::Nothing:
        break;
    case Carried::Damaged:
        ShowNotice("the fonts packed into this page are damaged (" + problem + "): its text cannot be drawn");
        break;
    case Carried::Files:
        WriteFiles(folder, files);
        break;
    }
}
