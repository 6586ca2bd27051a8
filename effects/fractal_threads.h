// A second thread for the fractal window: the caller and the helper share
// the work, and the call returns once all of it is done, so to the rest of
// the program the work stays one call on its one thread.
#pragma once

// Calls work(context, i) once for every i from 0 to count - 1, on the calling
// thread and on the helper thread, each taking the next i as soon as it is
// free, and returns when all have returned. A helper that wakes late takes
// only what is left, and none at all once the caller has taken everything.
// On a processor with one core the caller does it all. The helper is started
// on first use and stopped at exit.
void RunShared(void (*work)(void* context, int index), void* context, int count);
