// The page's store: surfaces in memory, and each presented frame put into the
// page's 640 x 480 canvas, which the page's style scales.
#include "surface_store_canvas.h"

#include <cstdint>
#include <vector>

#include <emscripten.h>

#include <rgb565.h>

#include "vorgfx/surface_store_memory.h"

namespace {

// clang-format off
EM_JS(void, js_put_frame, (const std::uint8_t* rgba, int width, int height), {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module.canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
    readmeIntroPage.framePut();
});
// clang-format on

std::vector<std::uint8_t> g_rgba;

class CanvasStore : public MemoryStore {
public:
    void Present(IDirectDrawSurface7* backBuffer) override
    {
        ShowOnCanvas(reinterpret_cast<const BYTE*>(backBuffer->pixels.data()), backBuffer->pitch, backBuffer->width,
                     backBuffer->height);
    }

    // The canvas keeps what it shows, black before the first frame.
    void ShowAgain(IDirectDrawSurface7*) override {}
};

}  // namespace

std::unique_ptr<SurfaceStore> OpenCanvasStore()
{
    return std::make_unique<CanvasStore>();
}

void ShowOnCanvas(const BYTE* pixels, LONG pitch, int width, int height)
{
    g_rgba.resize(static_cast<std::size_t>(width) * height * 4);
    std::uint8_t* out = g_rgba.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint16_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width; ++x) {
            *out++ = static_cast<std::uint8_t>(Rgb565Red(row[x]));
            *out++ = static_cast<std::uint8_t>(Rgb565Green(row[x]));
            *out++ = static_cast<std::uint8_t>(Rgb565Blue(row[x]));
            *out++ = 0xFF;
        }
    }
    js_put_frame(g_rgba.data(), width, height);
}
