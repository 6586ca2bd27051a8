// What the fuzz targets share: the program's graphics object on SDL's dummy
// drivers, showing nothing, and a file holding the input, since the program
// reads its release from files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Starts g_gfx once per process (SDL's dummy video driver, no present);
// aborts when it cannot, as nothing could be fuzzed then.
void StartFuzzDisplay();

// The input as the contents of a file of this process's own; its name.
const std::string& InputFile(const std::uint8_t* data, std::size_t size);
