// readme-intro --check [--json] [RELEASE_DIR]: what a viewer will and will
// not see of a release, file by file, found without showing anything (no
// display, no sound device): the readme read and measured as the pages draw
// it, the picture decoded as LoadPNG composes it, the module loaded as the
// music calls load it, and the sizes --pack would write.
//
// A problem is something the viewer misses: a file missing, unreadable or
// undecodable, text that is not shown or is cut. A note is anything else
// worth knowing. Sizes are in pixels and bytes, times in seconds. One
// thread; it reads the files and writes only to stdout.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

enum class CheckForm { Text, Json };

// Checks the release in folder ("" for the current one) and prints the
// report on stdout: a section per file and a last line summing up, or the
// same as one JSON object. Returns the exit code: 1 when it found a problem
// or folder is not a folder (then only one line on stderr, or a JSON object
// saying so), else 0.
int CheckRelease(const std::string& folder, CheckForm form);

// For each of the release's files that was found under a name differing
// from its own only in case ("Artwork.PNG"), that name, by the release's
// name of the file: as Windows opens files whatever the case of their
// names, a viewer's Windows takes it, and its section says so.
using NamesFound = std::map<std::string, std::string>;

// The report CheckRelease prints for the release in folder, which must be
// a folder: the same words, in the same form; shown names the release in
// JSON. *problems, when given, counts the problems found.
std::string ReleaseReport(const std::string& folder, CheckForm form, const std::string& shown,
                          const NamesFound& namesFound = {}, std::size_t* problems = nullptr);

// The problems and notes of the release's three files, one line each
// ("PROBLEM: pelgar2.txt: ..." or "note: ..."), as CheckRelease reports
// them; none when folder is not a folder. For --pack, which says them as it
// packs.
std::vector<std::string> ReleaseFileFindings(const std::string& folder);
