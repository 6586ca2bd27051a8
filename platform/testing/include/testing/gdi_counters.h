// Test-only view of what the GDI layer holds. Linked into tests only.
//
// Threads: the program's one thread, like the GDI calls.
#pragma once

// Fonts made by CreateFontIndirectA and not yet freed by DeleteObject.
int LiveFontObjectsForTesting();

// Device contexts made by GetDC and not yet given back by ReleaseDC.
int LiveDeviceContextsForTesting();
