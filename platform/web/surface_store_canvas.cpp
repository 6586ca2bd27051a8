// The page's store: surfaces in memory, and each presented frame shown in the
// page's view. Only the rows and columns that changed since the frame before
// are converted and put: between page turns only the zoom (and with a turn,
// the indicator) changes, a twentieth of the frame.
#include "surface_store_canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <emscripten.h>

#include "backend/program_screen.h"
#include "pixel_rows.h"
#include "vorgfx/surface_store_memory.h"

namespace {

// Shows the rectangles (x, y, width, height, four ints each) of the width x
// height RGBA frame, which stays where it is, whole, until the next.
// clang-format off
EM_JS(void, js_put_frame, (const std::uint8_t* rgba, int width, int height, const int* rects, int count), {
    const changed = [];
    for (let i = 0; i < count; i++) {
        const [x, y, w, h] = HEAP32.subarray((rects >> 2) + 4 * i, (rects >> 2) + 4 * i + 4);
        changed.push({ x, y, w, h });
    }
    readmeIntroProgram.putFrame(rgba, width, height, changed);
});
// clang-format on

// The frame as the canvas holds it, and what it was built from.
class CanvasFrame {
public:
    // Converts what differs from the frame shown last (all of it for the
    // first frame, one of another size, or when whole) and puts it.
    void Show(const std::uint16_t* pixels, int rowPixels, int width, int height, bool whole)
    {
        if (width != m_width || height != m_height) {
            m_width = width;
            m_height = height;
            m_shown.assign(static_cast<std::size_t>(width) * height, 0);
            m_rgba.assign(m_shown.size() * 4, 0);
            whole = true;
        }
        m_rects.clear();
        int bandTop = -1;
        int left = width;
        int right = 0;
        for (int y = 0; y <= height; ++y) {
            int rowLeft = width;
            int rowRight = 0;
            if (y < height)
                Differ(pixels + static_cast<std::ptrdiff_t>(y) * rowPixels, y, whole, &rowLeft, &rowRight);
            if (rowLeft < rowRight) {
                if (bandTop < 0)
                    bandTop = y;
                left = std::min(left, rowLeft);
                right = std::max(right, rowRight);
                Convert(pixels + static_cast<std::ptrdiff_t>(y) * rowPixels, y, rowLeft, rowRight);
            } else if (bandTop >= 0) {
                m_rects.insert(m_rects.end(), {left, bandTop, right - left, y - bandTop});
                bandTop = -1;
                left = width;
                right = 0;
            }
        }
        if (!m_rects.empty())
            js_put_frame(m_rgba.data(), width, height, m_rects.data(), static_cast<int>(m_rects.size() / 4));
    }

    // The frame as it is shown, the program's screen all one colour; the
    // next is converted whole.
    void Fill(int red, int green, int blue)
    {
        m_rgba.resize(static_cast<std::size_t>(PROGRAM_SCREEN_W) * PROGRAM_SCREEN_H * 4);
        for (std::size_t i = 0; i < m_rgba.size(); i += 4) {
            m_rgba[i] = static_cast<std::uint8_t>(red);
            m_rgba[i + 1] = static_cast<std::uint8_t>(green);
            m_rgba[i + 2] = static_cast<std::uint8_t>(blue);
            m_rgba[i + 3] = 0xFF;
        }
        m_width = 0;
        m_height = 0;
        const int whole[] = {0, 0, PROGRAM_SCREEN_W, PROGRAM_SCREEN_H};
        js_put_frame(m_rgba.data(), PROGRAM_SCREEN_W, PROGRAM_SCREEN_H, whole, 1);
    }

private:
    // The columns [left, right) of row y that differ from the row shown.
    void Differ(const std::uint16_t* row, int y, bool whole, int* left, int* right) const
    {
        const std::uint16_t* shown = m_shown.data() + static_cast<std::size_t>(y) * m_width;
        if (whole) {
            *left = 0;
            *right = m_width;
            return;
        }
        const int first = FirstDifference(row, shown, m_width);
        if (first == m_width)
            return;
        *left = first;
        *right = LastDifferenceEnd(row, shown, m_width);
    }

    void Convert(const std::uint16_t* row, int y, int left, int right)
    {
        std::uint16_t* shown = m_shown.data() + static_cast<std::size_t>(y) * m_width;
        std::memcpy(shown + left, row + left, static_cast<std::size_t>(right - left) * sizeof *shown);
        ConvertToRgba(row + left, m_rgba.data() + (static_cast<std::size_t>(y) * m_width + left) * 4, right - left);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint16_t> m_shown;
    std::vector<std::uint8_t> m_rgba;
    std::vector<int> m_rects;
};

CanvasFrame g_frame;

class CanvasStore : public MemoryStore {
public:
    void Present(IDirectDrawSurface7* backBuffer) override
    {
        g_frame.Show(backBuffer->pixels.data(), backBuffer->pitch / 2, backBuffer->width, backBuffer->height, false);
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
    g_frame.Show(reinterpret_cast<const std::uint16_t*>(pixels), pitch / 2, width, height, true);
}

void FillCanvas(int red, int green, int blue)
{
    g_frame.Fill(red, green, blue);
}
