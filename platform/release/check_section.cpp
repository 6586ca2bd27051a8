/*
 * Starts and ends a section's life: Readable makes the opening test on a file, and Finished turns
 * the gathered findings into the closing JSON. When Readable returns false it has already set the
 * summary and added one problem.
 */
#include "check_section.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

Json Section::Finished() const
{
    // Works on a copy, so the section can still grow. The ordered JSON keeps keys as first set,
    // which puts these two last; with no findings both are empty arrays.
    Json whole = json;
    whole["problems"] = Json::array();
    whole["notes"] = Json::array();
    for (const Finding& finding : findings)
        whole[finding.problem ? "problems" : "notes"].push_back(finding.text);
    return whole;
}

bool Readable(const fs::path& path, Section& section, const char* instead)
{
    // With an error code, a failed lookup shows in the status and does not throw.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    section.json["found"] = fs::exists(status);
    section.json["readable"] = false;
    if (!fs::exists(status)) {
        section.summary = "missing";
        section.Problem(section.file + " is missing: " + instead);
        return false;
    }
    // A device or a pipe could be read for ever.
    if (!fs::is_regular_file(status)) {
        section.summary = "not a file";
        section.Problem(section.file + " is not a plain file: " + instead);
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        section.summary = "unreadable";
        section.Problem(section.file + " cannot be read (" + std::strerror(errno) + "): " + instead);
        return false;
    }
    section.json["readable"] = true;
    return true;
}
