// Reading a PNG file for LoadPNG: the one part of it that each build supplies
// (libpng on Linux, png_libpng.cpp; the Windows Imaging Component on Windows,
// windows/png_wic.cpp). What the pixels become is the graphics object's own
// work (vorgfx_png.cpp), the same everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The top-left part of a picture: 8-bit red, green, blue and alpha (straight,
// not premultiplied; 255 where the file has none), row by row.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
};

// Decodes a PNG file of any colour type, bit depth and interlacing, keeping
// the part of it that fits maxWidth x maxHeight. false, with picture
// unspecified, for a missing, unreadable, corrupt or truncated file, one that
// is not a PNG, or one over MAX_SURFACE_SIDE pixels on a side.
bool DecodePng(const char* fileName, int maxWidth, int maxHeight, DecodedPicture& picture);

enum class PngColour { Gray, GrayAlpha, Palette, Rgb, RgbAlpha };

// What a PNG file's header says.
struct PngHeader {
    int width = 0;  // the whole picture's; 0 until a header has been read
    int height = 0;
    int bitDepth = 0;  // of a channel, or of a palette index
    PngColour colour = PngColour::Rgb;
    bool interlaced = false;
    bool transparencyChunk = false;  // tRNS: a transparent colour, or alpha for the palette
};

// DecodePng, telling also what the header says (left as it is when no
// header could be read) and, when the file does not decode, why: the
// decoder's own words. libpng builds only.
bool InspectPng(const char* fileName, int maxWidth, int maxHeight, DecodedPicture& picture, PngHeader* header,
                std::string* why);
