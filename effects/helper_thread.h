// A second thread for the zoom window: while the caller works on one half,
// the helper works on the other, and the call returns once both are done,
// so to the rest of the program the work stays one call on its one thread.
#pragma once

// Calls work(context, 0) on the calling thread and work(context, 1) on the
// helper thread, and returns when both have returned. On a processor with one
// core both halves run on the caller. The helper is started on first use and
// stopped at exit.
void RunHalves(void (*work)(void* context, int half), void* context);
