// A song carried from one run of the program into the next, for --watch: a
// run that ends because the readme or the picture was saved leaves its song
// playing, and the next run, loading the same file, takes it up where it is
// rather than from its beginning.
//
// The carry owns the request, the carried song and the song taken up; the
// player (music_player.cpp) owns the device and the playing song, and asks
// the carry at each of its calls below.
//
// Threads: the program's.
#pragma once

struct FMUSIC_MODULE;

// Asks, while a run ends, that the song playing now, loaded from file, live
// through this run's FMUSIC_StopSong, FMUSIC_FreeSong and FSOUND_Close: the
// device stays open and mixing it. The next run's FMUSIC_LoadSong of the same
// file gives it back, and its FMUSIC_PlaySong lets it play on. A carried song
// that the next run does not load is freed at that run's FSOUND_Close. Asks
// nothing when no song plays. With no file, takes back the request, and
// frees a song already carried and closes the device it kept open (through
// FSOUND_Close): for a process that ends with no next run.
void CarrySongIntoNextRun(const char* file);

// The player's side, private to the music code.

// Whether a carry is asked for: FMUSIC_StopSong then leaves the playing song
// playing.
bool SongCarryAsked();

// At FMUSIC_FreeSong of the playing song: keeps it for the next run when a
// carry is asked for, and says so; false otherwise, and it is freed.
bool CarrySong(FMUSIC_MODULE* playing);

// At FMUSIC_LoadSong: the carried song when it came from file, now taken up;
// NULL otherwise, and the file is loaded.
FMUSIC_MODULE* TakeUpCarriedSong(const char* file);

// At FMUSIC_PlaySong: whether song is the one taken up and not yet played,
// which then plays on from where it is; it is that no more.
bool ResumeCarriedSong(FMUSIC_MODULE* song);

// At FMUSIC_FreeSong: song, if taken up, is that no more.
void ForgetCarriedSong(FMUSIC_MODULE* song);

// At FSOUND_Close: takes back the request. True when a song is carried as
// asked, and the device stays open for it; otherwise frees a carried song no
// run took up, and the device closes.
bool CarryThroughClose();
