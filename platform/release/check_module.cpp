/*
 * Reports on the release's music: whether the module loads, what it is, how long it plays and
 * where it loops. InspectSong supplies all the facts, and the code turns them into JSON values, a
 * summary and remarks. A file that cannot be read or loaded ends the check early, before anything
 * is said of its loop.
 */
#include <cmath>

#include "check_section.h"
#include "check_words.h"
#include "music/song.h"
#include "release_names.h"

namespace fs = std::filesystem;

Section CheckModule(const fs::path& folder)
{
    Section section(MODULE_FILE);
    const fs::path path = folder / MODULE_FILE;
    if (!Readable(path, section, "there is no music"))
        return section;

    const SongFacts song = InspectSong(path.c_str());
    section.json["loads"] = song.loads;
    section.json["warnings"] = song.warnings;
    // Reading and loading are judged apart: a module can be described here and still be reported
    // below as not loading.
    if (song.read) {
        section.json["format"] = song.type;
        section.json["format_name"] = song.typeName;
        section.json["title"] = song.title;
        // Rounded to milliseconds: 83.45678 becomes 83.457.
        section.json["seconds"] = std::round(song.seconds * 1000) / 1000;
        section.json["channels"] = song.channels;
        section.json["subsongs"] = song.subsongs;
        section.summary = song.typeName + " module \"" + song.title + "\", " + Minutes(song.seconds) + ", " +
                          Plural(static_cast<std::size_t>(song.channels), "channel", "channels");
    }
    if (!song.loads) {
        section.json["error"] = song.why;
        // Keeps the description when the module could at least be read.
        if (section.summary.empty())
            section.summary = "not a module that loads";
        section.Problem(section.file + " does not load: " + song.why + "; there is no music");
        return section;
    }
    // Both must be zero: a loop to order 0, row 16 skips the opening rows and is no fresh start.
    const bool restarts = song.loopOrder == 0 && song.loopRow == 0;
    section.json["loop"] = {
        {"order", song.loopOrder}, {"row", song.loopRow}, {"seconds", std::round(song.loopSeconds * 1000) / 1000}};
    section.json["loops_to_start"] = restarts;
    section.facts.push_back(restarts ? "at its end it starts over from its beginning, and plays on in a loop"
                                     : "at its end it goes back to " + Minutes(song.loopSeconds) + " (order " +
                                           std::to_string(song.loopOrder) + ", row " + std::to_string(song.loopRow) +
                                           ") and plays on in a loop from there");
    // The type is InspectSong's finding, not the file name's, so a mismatch is only a note.
    if (song.type != "it")
        section.Note("it is a " + song.typeName + " module (" + song.type +
                     "), not Impulse Tracker, though it is named .it: it plays all the same, since the library "
                     "knows a module by its contents");
    if (song.subsongs > 1)
        section.Note("it holds " + std::to_string(song.subsongs) + " sub-songs, and " +
                     (song.allSubsongs ? "all of them are played in turn" : "only the first is played"));
    for (const std::string& warning : song.warnings)
        section.Note("libopenmpt warns: " + warning);
    return section;
}

// What --pack would write: the release's files as the packer reads them, put
