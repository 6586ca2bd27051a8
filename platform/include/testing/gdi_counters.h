// Test-only view of what the GDI layer holds. Not for the program itself.
//
// Threads: the program's one thread, like the GDI calls.
#pragma once

// Fonts made by CreateFontIndirectA and not yet freed by DeleteObject.
int LiveFontObjectsForTesting();
