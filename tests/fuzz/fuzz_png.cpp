// The picture as the program loads it: LoadPNG into a 640 x 480 surface.
#include "fuzz_input.h"
#include "surfaces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartFuzzDisplay();
    static IDirectDrawSurface7* s_artwork = nullptr;
    if (!s_artwork)
        g_gfx->CreateSurface(640, 480, &s_artwork);
    g_gfx->LoadPNG(InputFile(data, size).c_str(), s_artwork);
    return 0;
}
