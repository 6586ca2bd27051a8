#include "studio_tools.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <emscripten.h>

#include "release/pack_release.h"
#include "release/readme_edit.h"
#include "release/release_check.h"
#include "release/release_names.h"

namespace {

// "artwork.png=Artwork.PNG", a line a file found under a name in another case.
NamesFound ReadNamesFound(const char* lines)
{
    NamesFound found;
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t at = line.find('=');
        if (at != std::string::npos)
            found[line.substr(0, at)] = line.substr(at + 1);
    }
    return found;
}

std::vector<PackedFile> StudioFiles()
{
    std::vector<PackedFile> files;
    for (const char* name : RELEASE_FILES) {
        PackedFile file;
        file.name = name;
        FILE* stream = std::fopen((std::string(STUDIO_FOLDER) + "/" + name).c_str(), "rb");
        if (!stream)
            continue;
        char buffer[65536];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
            file.data.insert(file.data.end(), buffer, buffer + n);
        std::fclose(stream);
        files.push_back(std::move(file));
    }
    return files;
}

}  // namespace

void UseStudioPlayers()
{
    setenv("READMEINTRO_PLAYERS", PLAYERS_FOLDER, 1);
}

// The report readme-intro --check gives of the studio's release, as text
// (json 0) or JSON, naming the release as shown; namesFound, one a line, the
// files found under a name in another case.
extern "C" EMSCRIPTEN_KEEPALIVE const char* readme_intro_check(int json, const char* shown, const char* namesFound)
{
    static std::string s_report;
    s_report =
        ReleaseReport(STUDIO_FOLDER, json ? CheckForm::Json : CheckForm::Text, shown, ReadNamesFound(namesFound));
    return s_report.c_str();
}

// The studio's release packed as readme-intro --pack packs it: into the
// Windows player (exe 1) or the player page. *size is its size; 0, with
// *problem saying why, when it cannot be packed.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* readme_intro_pack(int exe, int* size, const char** problem)
{
    static std::vector<std::uint8_t> s_packed;
    static std::string s_problem;
    s_packed.clear();
    s_problem.clear();
    const std::vector<PackedFile> files = StudioFiles();
    if (files.empty())
        s_problem = NoneOfTheReleaseFiles() + " has been given: there is nothing to pack";
    else
        PackedPlayer(exe ? PackKind::Exe : PackKind::Page, files, &s_packed, &s_problem);
    if (!s_problem.empty())
        s_packed.clear();
    *size = static_cast<int>(s_packed.size());
    *problem = s_problem.c_str();
    return s_packed.data();
}

// A readme's n bytes as the editor holds them: its text, *size bytes of
// UTF-8, and in *crlf whether its lines end with CR LF (else LF).
extern "C" EMSCRIPTEN_KEEPALIVE const char* readme_intro_readme_text(const char* bytes, int n, int* crlf, int* size)
{
    static ReadmeText s_text;
    s_text = ReadmeAsText(std::string(bytes, static_cast<std::size_t>(n)));
    *crlf = s_text.lineEnd == "\r\n";
    *size = static_cast<int>(s_text.utf8.size());
    return s_text.utf8.data();
}

// The bytes of the editor's text (n bytes of UTF-8), its lines ended with CR
// LF (crlf 1) or LF, in *size bytes.
extern "C" EMSCRIPTEN_KEEPALIVE const char* readme_intro_readme_bytes(const char* utf8, int n, int crlf, int* size)
{
    static std::string s_bytes;
    s_bytes = ReadmeFromText(std::string(utf8, static_cast<std::size_t>(n)), crlf ? "\r\n" : "\n");
    *size = static_cast<int>(s_bytes.size());
    return s_bytes.data();
}
