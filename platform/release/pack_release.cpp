/*
 * Builds a player that carries a release: the files are gathered into memory, a ready-built player
 * is found and read, the payload is put into it and the result is written out. PackRelease drives
 * this and does the printing; the steps under it hand back a reason for it to show. PackedPlayer
 * does the middle part without writing a file, so the packed bytes can also be had on their own.
 * An exe takes the payload at its end, while a page takes it in place of a marker and then has its
 * fonts cut.
 */
#include "pack_release.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "files/file_name.h"
#include "files/program_path.h"
#include "release_names.h"
#include "files/whole_file.h"
#include "pack/base64.h"
#include "pack/payload.h"
#include "player_fonts.h"

namespace {

namespace fs = std::filesystem;

// Each kind's player: its file name, where a build leaves it in the source
// tree, and what to call it and run when it is missing.
struct Player {
    const char* file;
    const char* buildFolder;
    const char* name;
    const char* script;
};
const Player EXE_PLAYER = {"readme-intro.exe", "build-windows", "Windows player", "scripts/windows.sh"};
const Player PAGE_PLAYER = {"readme-intro-player.html", "build-web/player", "web player", "scripts/web.sh"};

const Player& PlayerOf(PackKind kind)
{
    return kind == PackKind::Exe ? EXE_PLAYER : PAGE_PLAYER;
}

// The line of the page player that the release replaces.
const char* const PAGE_MARKER = "<!-- readme-intro release -->";

// Replaces what bytes held. An empty file counts as read and gives no bytes.
bool ReadFile(const fs::path& path, std::vector<std::uint8_t>* bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// Where the players may be: READMEINTRO_PLAYERS alone when it is set, else
// beside the installed program, then the build tree.
std::vector<fs::path> PlayerFolders(const Player& player)
{
    std::vector<fs::path> folders;
    // A variable that is set but empty counts as unset. A named folder is the only one returned,
    // so a player missing there is not looked for elsewhere.
    if (const char* named = std::getenv("READMEINTRO_PLAYERS"); named && *named) {
        folders.emplace_back(named);
        return folders;
    }
    const std::string self = ProgramPath();
    // The program's folder is left by going up twice: /usr/bin/readme-intro gives /usr, then
    // /usr/share/readme-intro/players. When the program's path is unknown, only the build tree is
    // left to search.
    if (!self.empty())
        folders.push_back(fs::path(self).parent_path().parent_path() / "share/readme-intro/players");
    folders.push_back(fs::path(INTRO_SOURCE_DIR) / player.buildFolder);
    return folders;
}

// The first folder with the player wins, so the order of PlayerFolders decides between an
// installed player and a built one. The error code makes a folder that cannot be looked into count
// as one without the player; path is left alone when none has it.
bool FindPlayer(const Player& player, fs::path* path)
{
    std::error_code ec;
    for (const fs::path& folder : PlayerFolders(player)) {
        const fs::path candidate = folder / player.file;
        if (fs::is_regular_file(candidate, ec)) {
            *path = candidate;
            return true;
        }
    }
    return false;
}

// Puts the release into the player page in place of its marker, as the page
// reads it (web/page_release.h), and cuts the page's fonts to the characters
// it can show; false, with the reason, when the page does not hold the marker
// exactly once or its fonts cannot be cut.
bool PutInPage(const std::vector<PackedFile>& files, std::vector<std::uint8_t>* player, std::string* problem)
{
    // The work is done on a copy, and player is assigned only at the end, so a failure leaves the
    // caller's bytes as they were.
    std::string page(player->begin(), player->end());
    const std::size_t at = page.find(PAGE_MARKER);
    // The second search starts one past the first hit. A page that was already packed has lost its
    // marker and is turned down here as well.
    if (at == std::string::npos || page.find(PAGE_MARKER, at + 1) != std::string::npos) {
        *problem = "the web player has no place for a release (is it a readme-intro player page?)";
        return false;
    }
    // Base64 holds no '<', so the element cannot end early.
    const std::string element = "<script type=\"application/octet-stream\" id=\"readme-intro-release\">" +
                                EncodeBase64(MakePayload(files)) + "</script>";
    page.replace(at, std::strlen(PAGE_MARKER), element);
    // Stays empty when the release has no readme; the fonts then keep just the characters
    // PlayerFontCharacters adds to any readme's.
    std::vector<std::uint8_t> readme;
    for (const PackedFile& file : files)
        if (file.name == README_FILE)
            readme = file.data;
    if (!CutPlayerFonts(PlayerFontCharacters(readme), &page, problem))
        return false;
    player->assign(page.begin(), page.end());
    return true;
}

// Writes bytes to out whole or not at all.
bool WriteOut(const std::string& out, const std::vector<std::uint8_t>& bytes, PackKind kind, std::string* problem)
{
    // The bytes go to a temporary path, and each failure below returns before Commit. The inner
    // block makes sure the stream is closed before the permissions are changed and the file is
    // committed.
    WholeFile file(out);
    {
        std::ofstream stream(file.TemporaryPath(), std::ios::binary | std::ios::trunc);
        if (!stream) {
            *problem = std::strerror(errno);
            return false;
        }
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a full disk may show only now. The stream is
        // therefore tested after the close and not just after the write.
        stream.close();
        if (!stream) {
            *problem = "it could not be written in full";
            return false;
        }
    }
    std::error_code ec;
    // Set before Commit, so the file is already executable when it takes its place. The bits are
    // added to those it has, and a failure does not stop the packing.
    if (kind == PackKind::Exe)
        fs::permissions(file.TemporaryPath(), fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, ec);
    return file.Commit(problem);
}

std::string Listed(const std::vector<PackedFile>& files)
{
    std::vector<std::string> names;
    for (const PackedFile& file : files)
        names.push_back(file.name);
    return InWords(names);
}

}  // namespace

// Leaves kind untouched when it returns false, so the result must be looked at first.
bool PackKindOf(const std::string& out, PackKind* kind)
{
    if (HasExtension(out, ".exe"))
        *kind = PackKind::Exe;
    else if (HasExtension(out, ".html"))
        *kind = PackKind::Page;
    else
        return false;
    return true;
}

// Nothing is written until the whole player has been made in memory, so a failure in gathering or
// packing never reaches out.
int PackRelease(const std::string& out, PackKind kind, const std::string& folder)
{
    const std::string shown = folder.empty() ? "." : folder;
    const fs::path from = folder.empty() ? fs::path(".") : fs::path(folder);
    std::error_code ec;
    if (!fs::is_directory(from, ec)) {
        std::fprintf(stderr, "readme-intro: no release folder \"%s\" to pack\n", shown.c_str());
        return 1;
    }
    std::vector<PackedFile> files;
    // The files are packed in the order of RELEASE_FILES, whatever order the folder has. One that
    // is absent is skipped with a line on stderr, but one that is there and cannot be read ends
    // the packing, so that a release is not passed on with a file silently lost.
    for (const char* name : RELEASE_FILES) {
        PackedFile file;
        file.name = name;
        if (!fs::is_regular_file(from / name, ec)) {
            std::fprintf(stderr, "readme-intro: packing without %s: it is not in \"%s\"\n", name, shown.c_str());
            continue;
        }
        if (!ReadFile(from / name, &file.data)) {
            std::fprintf(stderr, "readme-intro: cannot read \"%s\"\n", (from / name).c_str());
            return 1;
        }
        files.push_back(std::move(file));
    }
    // Reached with no files only when each name was skipped above.
    if (files.empty()) {
        std::fprintf(stderr, "readme-intro: %s is in \"%s\": there is nothing to pack\n",
                     NoneOfTheReleaseFiles().c_str(), shown.c_str());
        return 1;
    }
    std::string problem;
    std::vector<std::uint8_t> packed;
    if (!PackedPlayer(kind, files, &packed, &problem)) {
        std::fprintf(stderr, "readme-intro: %s\n", problem.c_str());
        return 1;
    }
    if (!WriteOut(out, packed, kind, &problem)) {
        std::fprintf(stderr, "readme-intro: cannot write \"%s\": %s\n", out.c_str(), problem.c_str());
        return 1;
    }
    std::printf("readme-intro: packed %s into %s (%zu bytes)\n", Listed(files).c_str(), out.c_str(), packed.size());
    return 0;
}

// After false, packed may already hold the bare player, since it is read in before the release is
// put into it. Use the bytes only after true.
bool PackedPlayer(PackKind kind, const std::vector<PackedFile>& files, std::vector<std::uint8_t>* packed,
                  std::string* problem)
{
    // Counts the files' data alone, without their names or the payload's own framing. A total
    // equal to the limit still passes, and the test comes before any player is looked for.
    std::size_t total = 0;
    for (const PackedFile& file : files)
        total += file.data.size();
    if (total > MAX_PAYLOAD_SIZE) {
        *problem = "the release is " + std::to_string(total) + " bytes, more than a player takes (" +
                   std::to_string(MAX_PAYLOAD_SIZE) + ")";
        return false;
    }
    const Player& kindOfPlayer = PlayerOf(kind);
    fs::path player;
    if (!FindPlayer(kindOfPlayer, &player)) {
        *problem = std::string("there is no ") + kindOfPlayer.name + " to pack into: build it with bash " +
                   kindOfPlayer.script + ", or install the package, which carries it";
        return false;
    }
    if (!ReadFile(player, packed)) {
        *problem = "cannot read the player \"" + player.string() + "\"";
        return false;
    }
    if (kind == PackKind::Exe) {
        const std::vector<std::uint8_t> payload = MakePayload(files);
        // The player's own bytes stay as they are, with the payload directly after the last of
        // them.
        packed->insert(packed->end(), payload.begin(), payload.end());
        return true;
    }
    std::string why;
    if (!PutInPage(files, packed, &why)) {
        *problem = "cannot pack into \"" + player.string() + "\": " + why;
        return false;
    }
    return true;
}
