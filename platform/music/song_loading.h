// Getting the module library ready before the first song is loaded.
#pragma once

// Starts the module library's one-time set-up (its mixing tables, some
// 20 ms) on a thread of its own, so that it overlaps whatever the process
// does before its first song; the first load waits for it. Optional; call
// once, before any load.
void PrepareSongLoading();

// Returns once the set-up has ended, or at once when it never started.
void FinishSongLoadingPreparation();
