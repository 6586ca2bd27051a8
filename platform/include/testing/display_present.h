// Test-only control of Flip, for benchmarks that measure composing a frame
// apart from showing it. Not for the program itself.
//
// Threads: the program's one thread, like VorGFX.
#pragma once

// While skip is true, Flip neither uploads the back buffer nor presents.
void SkipPresentForTesting(bool skip);
