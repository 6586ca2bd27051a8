// One section of the check's report: what is found of one of the release's
// files (or, for the packed sizes, of the whole release), as lines of text
// and as JSON. Each file is checked by a function of its own:
// check_readme.cpp, check_picture.cpp, check_module.cpp and
// check_packing.cpp; release_check.cpp puts the sections together.
//
// A problem is something the viewer misses; a note anything else worth
// knowing. One thread; a check reads its file and writes nothing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

struct Finding {
    bool problem = false;
    std::string text;
};

// What is found of one file: a line saying what it is, lines of facts, and
// the problems and notes; the same in JSON.
struct Section {
    std::string file;
    std::string summary;
    std::vector<std::string> facts;
    std::vector<Finding> findings;
    Json json = Json::object();

    // A file's section, or (isFile false) one on the whole release.
    explicit Section(const char* name, bool isFile = true) : file(name)
    {
        if (isFile)
            json["file"] = name;
    }
    void Problem(const std::string& text) { findings.push_back({true, text}); }
    void Note(const std::string& text) { findings.push_back({false, text}); }

    // The JSON with the problems and the notes last.
    Json Finished() const;
};

// Whether the file at path is there and can be opened; else the problem is
// said, with what the viewer gets instead ("the pages are empty").
bool Readable(const std::filesystem::path& path, Section& section, const char* instead);

// The readme read and measured as the pages draw it.
Section CheckReadme(const std::filesystem::path& folder);

// The picture decoded as LoadPNG composes it.
Section CheckPicture(const std::filesystem::path& folder);

// The module loaded as the music calls load it.
Section CheckModule(const std::filesystem::path& folder);

// What --pack would write: the release's files as the packer reads them, put
// into each player by the packer's own code.
Section CheckPacking(const std::filesystem::path& folder);
