// The readme as the program reads it: the text-mode line reader over the
// whole input, then the three pages rendered as the start-up renders them.
#include <string>

#include "fuzz_input.h"
#include "pages.h"
#include "surfaces.h"
#include "text_mode_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartFuzzDisplay();
    static IDirectDrawSurface7* s_page = nullptr;
    if (!s_page)
        g_gfx->CreateSurface(TEXT_W, TEXT_H, &s_page);

    const std::string& path = InputFile(data, size);
    TextModeFile file(path.c_str());
    std::string line;
    while (file.ReadLine(line)) {}
    for (int page = 0; page < PAGE_COUNT; ++page) {
        g_gfx->ClearSurf(0, s_page);
        RenderPage(s_page, path.c_str(), page, 19);
    }
    return 0;
}
