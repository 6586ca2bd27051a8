// Songs as the player needs them: loaded from a file, rendered, rewound and
// freed. song_openmpt.cpp makes them with libopenmpt. Private to the music
// code.
//
// Threads: LoadSong and FreeSong run on the program's thread; MixSong and
// RewindSong where the song's player runs: in the device's mixing, or on the
// program's thread under the device's lock.
#pragma once

#include <cstddef>
#include <cstdint>

struct FMUSIC_MODULE;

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
