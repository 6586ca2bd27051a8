/*
 * Collects the frames SDL's dummy video driver presents by making a fresh temporary folder the
 * current one, where the driver writes its BMP files, and parsing them on request. The constructor
 * and destructor bracket this: folder and environment variable are set, then put back. Both belong
 * to the whole process, so relative paths resolve in the temporary folder meanwhile.
 */
#include "saved_frames.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Puts the highest byte in first, so 36 00 00 00 gives 0x36.
std::uint32_t Little(const std::vector<unsigned char>& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = v << 8 | b[at + i];
    }
    return v;
}

// The uncompressed 24- or 32-bit BMP that SDL's dummy driver saves.
ShownFrame ReadBmp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ShownFrame bmp;
    // 54 bytes are the file header and the basic info header; anything unreadable returns a 0 x 0
    // frame.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        return bmp;
    }
    const std::size_t offset = Little(b, 10, 4);
    const int width = static_cast<std::int32_t>(Little(b, 18, 4));
    const int rawHeight = static_cast<std::int32_t>(Little(b, 22, 4));
    const int bytesPerPixel = static_cast<int>(Little(b, 28, 2)) / 8;
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    // BMP rows are padded to four bytes: 3 pixels of 3 bytes take 12, not 9.
    const std::size_t stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3) & ~std::size_t{3};
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || width <= 0 || b.size() < offset + stride * height) {
        return bmp;
    }
    bmp.width = width;
    bmp.height = height;
    for (int y = 0; y < height; ++y) {
        // A negative height means the top row is stored first; otherwise rows run bottom up.
        const std::size_t row = offset + stride * (rawHeight < 0 ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &b[row + static_cast<std::size_t>(x) * bytesPerPixel];
            bmp.bgr.insert(bmp.bgr.end(), p, p + 3);
        }
    }
    return bmp;
}

}  // namespace

SavedFrames::SavedFrames()
{
    std::string pattern = (fs::temp_directory_path() / "gfx_frames_XXXXXX").string();
    if (mkdtemp(pattern.data()))
        m_dir = pattern;
    m_previous = fs::current_path();
    fs::current_path(m_dir);
    setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
}

SavedFrames::~SavedFrames()
{
    unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
    // Leave the folder before deleting it.
    fs::current_path(m_previous);
    fs::remove_all(m_dir);
}

std::vector<ShownFrame> SavedFrames::Frames() const
{
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(m_dir))
        names.push_back(entry.path());
    // Directory iteration has no set order.
    std::sort(names.begin(), names.end());
    std::vector<ShownFrame> frames;
    for (const fs::path& name : names)
        frames.push_back(ReadBmp(name));
    return frames;
}
