// Module music: the eight calls the program makes. Modules are mixed by the
// platform's tracker library and played on the back end's sound output.
//
// Threads: the mixing runs where the back end's sound device mixes: on a
// thread of its own (SDL audio, waveOut), or on the program's thread between
// frames (a browser page's, a capture's, in step with its frames). Every call
// here is made from the program's thread and takes the device's lock before
// it touches what the mixing reads, so the calls are safe against it.
// Units: mixing rate in Hz; output is 16-bit stereo.
//
// Failures are returned, never shown: FALSE or NULL. With no audio device
// FSOUND_Init fails and the program runs silently; every other call then
// still works on the module itself and plays nothing.
#pragma once

// C linkage, as the system's own headers declare these calls.
extern "C" {

struct FMUSIC_MODULE;

// Accepted and ignored: the sound belongs to no window on this platform.
// Returns TRUE.
signed char FSOUND_SetHWND(void* hwnd);

// Opens the default output device at mixrate Hz (44100 when mixrate is
// outside 8000 to 192000), stereo, and starts the (silent) mixer; if the
// device insists on another rate the mixer follows it. maxSoftwareChannels
// and flags are accepted and unused.
// Returns TRUE when a device was opened. A second call without FSOUND_Close
// keeps the open device and returns TRUE.
signed char FSOUND_Init(int mixrate, int maxSoftwareChannels, unsigned int flags);

// Closes the output device. Any song still playing stops first. Safe to call
// when nothing is open, and more than once.
void FSOUND_Close();

// Loads a module of any tracker format the mixer reads, Impulse Tracker
// among them. Returns NULL for a NULL name, a missing or unreadable file, one
// larger than 64 MiB, and one that the mixer cannot read or that has nothing to play, which is what a
// corrupt file or one cut off before its patterns gives. A module cut off
// further on loads with what it has, and may play silence.
FMUSIC_MODULE* FMUSIC_LoadSong(const char* name);

// Starts the song from its beginning; it loops for ever. Returns FALSE for
// NULL or when no output device is open. One song plays at a time: playing
// another replaces it.
signed char FMUSIC_PlaySong(FMUSIC_MODULE* mod);

// TRUE while the song is the one being played.
signed char FMUSIC_IsPlaying(FMUSIC_MODULE* mod);

// Stops the song if it plays. Returns FALSE for NULL.
signed char FMUSIC_StopSong(FMUSIC_MODULE* mod);

// Stops the song if it plays, then frees it. The pointer is invalid
// afterwards. Returns FALSE for NULL.
signed char FMUSIC_FreeSong(FMUSIC_MODULE* mod);

}  // extern "C"
