// Test-only view of how the GDI layer realises a font. Linked into tests only.
//
// Threads: the program's one thread, like the GDI calls.
#pragma once

#include <string>

#include <windows.h>

// The path of the font file a font draws with; empty for a handle that is
// not a live font, or when no font file could be used.
std::string FontFileForTesting(HFONT font);
