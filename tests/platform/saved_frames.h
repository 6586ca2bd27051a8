// What SDL's dummy video driver shows, read back: with
// SDL_VIDEO_DUMMY_SAVE_FRAMES set it saves every frame a window presents as
// a BMP file in the current folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct ShownFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;  // top row first

    const std::uint8_t* At(int x, int y) const { return &bgr[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// The frames presented while this lives, in a temporary folder of their own.
class SavedFrames {
public:
    SavedFrames();
    ~SavedFrames();
    SavedFrames(const SavedFrames&) = delete;
    SavedFrames& operator=(const SavedFrames&) = delete;

    // The frames saved so far, oldest first.
    std::vector<ShownFrame> Frames() const;

private:
    std::filesystem::path m_dir;
    std::filesystem::path m_previous;
};
