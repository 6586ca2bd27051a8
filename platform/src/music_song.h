// What the sound output needs of a loaded song; music_openmpt.cpp makes
// songs. Private to the music code.
//
// Threads: both calls run on whichever thread holds the audio device lock,
// the audio callback's or the program's, never on two threads at once.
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
