// Test-only control of the graphics library's start-up: lets a test take the
// path the program takes when the display cannot start, on a machine where it
// can. Linked into tests only.
//
// Threads: the program's one thread, like VorGFX.
#pragma once

// While fail is true, every VorGFX constructor throws DDInitException
// without touching the display. Stays set until called again with false.
void FailDisplayStartForTesting(bool fail);
