/*
 * Tries out the packing of a release in memory and reports the size of each packed player. The
 * release's files are read once and given to PackedPlayer for each kind; only the sizes or the
 * reasons for failure are kept.
 */
#include <fstream>
#include <iterator>

#include "check_section.h"
#include "check_words.h"
#include "pack_release.h"
#include "release_names.h"

namespace fs = std::filesystem;

Section CheckPacking(const fs::path& folder)
{
    Section section("packed", false);
    std::vector<PackedFile> files;
    std::error_code ec;
    for (const char* name : RELEASE_FILES) {
        std::ifstream file(folder / name, std::ios::binary);
        // Missing or unreadable files are left out, and the packer judges what remains. The ec
        // overload keeps a file system error from throwing.
        if (!fs::is_regular_file(folder / name, ec) || !file)
            continue;
        PackedFile packed;
        packed.name = name;
        packed.data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        files.push_back(std::move(packed));
    }
    const struct {
        PackKind kind;
        const char* key;
    } kinds[] = {{PackKind::Exe, "exe"}, {PackKind::Page, "html"}};
    std::vector<std::string> sizes;
    for (const auto& kind : kinds) {
        std::vector<std::uint8_t> packed;
        // Stands as the reason when files is empty, as PackedPlayer is then not called.
        std::string why = "there is nothing to pack";
        if (!files.empty() && PackedPlayer(kind.kind, files, &packed, &why)) {
            section.json[kind.key] = {{"bytes", packed.size()}};
            sizes.push_back(std::string("OUT.") + kind.key + " " + Plural(packed.size(), "byte", "bytes"));
        } else {
            section.json[kind.key] = {{"bytes", nullptr}, {"error", why}};
            section.Note(std::string("no OUT.") + kind.key + ": " + why);
        }
    }
    section.summary = !sizes.empty() ? InWords(sizes) : files.empty() ? "nothing to pack" : "no player to pack into";
    return section;
}
