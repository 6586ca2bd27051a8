// Test-only control of Flip, for benchmarks that measure composing a frame
// apart from showing it. Linked into tests and benchmarks only.
//
// Threads: the program's one thread, like VorGFX.
#pragma once

// While skip is true, graphics objects constructed from now on open no
// display: their Flip and WindowMoved show nothing.
void SkipPresentForTesting(bool skip);
