// Test-only choice of the display the graphics library stands on, so that a
// test can take the path the program takes when the display cannot start, or
// run the graphics object on a capture's store. Linked into tests and
// benchmarks only.
//
// Threads: the program's one thread, like VorGFX.
#pragma once

enum class TestDisplay {
    Live,     // the back end's own display
    Failing,  // the constructor throws DDInitException without touching any display
    Capture,  // a capture's store: surfaces in memory, each Flip counted and not shown
};

// For graphics objects constructed from now on; stays until chosen again.
void UseDisplayForTesting(TestDisplay display);

// Frames flipped to the capture display since it was last chosen.
int CapturedFramesForTesting();
