// A song carried from one run of the program into the next, for --watch: a
// run that ends because the readme or the picture was saved leaves its song
// playing, and the next run, loading the same file, takes it up where it is
// rather than from its beginning.
//
// Threads: the program's.
#pragma once

// Asks, while a run ends, that the song playing now, loaded from file, live
// through this run's FMUSIC_StopSong, FMUSIC_FreeSong and FSOUND_Close: the
// device stays open and mixing it. The next run's FMUSIC_LoadSong of the same
// file gives it back, and its FMUSIC_PlaySong lets it play on. A carried song
// that the next run does not load is freed at that run's FSOUND_Close. Asks
// nothing when no song plays. With no file, takes back the request, and
// frees a song already carried and closes the device it kept open: for a
// process that ends with no next run.
void CarrySongIntoNextRun(const char* file);
