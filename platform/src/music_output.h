// The sound output behind fmod.h: one SDL audio device whose callback mixes
// the playing song. Private to the music code.
//
// Threads: the callback runs on SDL's audio thread. These calls run on the
// program's thread and change what the callback reads only under the device
// lock, so once they return the callback has let go of the song replaced.
#pragma once

struct FMUSIC_MODULE;

// Rewinds song to its start and makes it the one the callback mixes,
// replacing any other. false, and nothing changes, when no device is open.
bool MusicOutputPlay(FMUSIC_MODULE* song);

// true while song is the one the callback mixes.
bool MusicOutputIsPlaying(const FMUSIC_MODULE* song);

// If song is the one the callback mixes, the callback gives silence from now
// on and never reads song again. Any other song is left playing.
void MusicOutputStop(const FMUSIC_MODULE* song);
