// What the player needs of a loaded song; music_openmpt.cpp makes songs.
// Private to the music code.
//
// Threads: both calls run where the song's player runs: in the device's
// mixing, or on the program's thread under the device's lock.
#pragma once

#include <cstddef>
#include <cstdint>

struct FMUSIC_MODULE;

// Renders up to frames stereo frames of song at rate Hz into out
// (2 * frames samples, left first). Returns the frames written; fewer than
// asked only when the song has nothing more (out is then partly unwritten).
std::size_t MixSong(FMUSIC_MODULE* song, int rate, std::int16_t* out, std::size_t frames);

// Sends song back to its start.
void RewindSong(FMUSIC_MODULE* song);
