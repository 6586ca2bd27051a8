// Songs of module files, made with libopenmpt (song_openmpt.cpp): the
// library got ready ahead of the first load, songs loaded, rendered, rewound
// and freed for the player, and what a file holds told for checking a release
// without playing it. Private to the platform: the music code plays songs,
// the process entry starts the library's set-up, the release's check asks for
// the facts.
//
// Threads: LoadSong, FreeSong, InspectSong and the set-up's calls run on the
// program's thread; MixSong and RewindSong where the song's player runs: in
// the device's mixing, or on the program's thread under the device's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FMUSIC_MODULE;

// Starts the module library's one-time set-up (its mixing tables, some
// 20 ms) on a thread of its own, so that it overlaps whatever the process
// does before its first song; the first load waits for it. Optional; call
// once, before any load.
void PrepareSongLoading();

// Returns once the set-up has ended, or at once when it never started.
void FinishSongLoadingPreparation();

// The module in the named file, ready to play from its start and looping for
// ever; NULL when the file cannot be read, is larger than 64 MiB, is no
// module the library knows or has nothing to play. Prints nothing.
FMUSIC_MODULE* LoadSong(const char* name);

// Frees a song no device mixes any more.
void FreeSong(FMUSIC_MODULE* song);

// Renders up to frames stereo frames of song at rate Hz into out
// (2 * frames samples, left first). Returns the frames written; fewer than
// asked only when the song has nothing more (out is then partly unwritten).
std::size_t MixSong(FMUSIC_MODULE* song, int rate, std::int16_t* out, std::size_t frames);

// Sends song back to its start.
void RewindSong(FMUSIC_MODULE* song);

// What LoadSong makes of a module file, and what libopenmpt says of it.
// Times are in seconds from the song's start.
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
