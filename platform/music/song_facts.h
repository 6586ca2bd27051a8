// What the music calls make of a module file, for checking a release
// without playing it: whether LoadSong takes it, and what libopenmpt says of
// it. Plain values; one thread, as the music calls' loading. Times are in
// seconds from the song's start.
#pragma once

#include <string>
#include <vector>

struct SongFacts {
    bool loads = false;  // LoadSong takes it: the program plays it
    std::string why;     // when it does not load: why, in words
    // The rest is known once the library has read it as a module.
    bool read = false;
    std::string type;      // the library's short name of the format: "it", "xm", "mod", ...
    std::string typeName;  // its long name, such as "Impulse Tracker 2.14"
    std::string title;
    double seconds = 0;  // one pass through the song
    int channels = 0;
    int subsongs = 0;
    bool allSubsongs = false;  // the library plays every sub-song in turn, not just one
    // Where the song goes on after its end, the program playing it in a
    // loop: order 0, row 0 and 0 s when it starts over.
    int loopOrder = 0;
    int loopRow = 0;
    double loopSeconds = 0;
    std::vector<std::string> warnings;  // what the library logged while reading it
};

// The facts of the module in the named file. Reads the file whole (up to
// LoadSong's limit) and plays the end of the song silently to find where it
// goes on; never prints.
SongFacts InspectSong(const char* name);
