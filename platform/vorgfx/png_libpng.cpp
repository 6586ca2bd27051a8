// DecodePng on libpng.
#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

#include "png_decode.h"
#include "surface_store.h"

namespace {

// The rows of a picture that fit the surface, as 8-bit RGBA.
struct Picture {
    PngHeader header;
    int width = 0;
    int height = 0;
    std::size_t rowBytes = 0;
    int keptRows = 0;
    std::vector<png_byte> rows;     // keptRows * rowBytes
    std::vector<png_byte> scratch;  // where rows below the surface are read and dropped

    png_bytep Row(int y)
    {
        return y < keptRows ? rows.data() + static_cast<std::size_t>(y) * rowBytes : scratch.data();
    }
};

struct PngReader {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~PngReader()
    {
        png_destroy_read_struct(&png, &info, nullptr);
        if (file) {
            std::fclose(file);
        }
    }
};

// Errors end the decode quietly, their words kept where the caller asked.
void OnError(png_structp png, png_const_charp message)
{
    if (auto* why = static_cast<std::string*>(png_get_error_ptr(png)))
        *why = message;
    png_longjmp(png, 1);
}

PngColour ColourOf(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
        return PngColour::Gray;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return PngColour::GrayAlpha;
    case PNG_COLOR_TYPE_PALETTE:
        return PngColour::Palette;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return PngColour::RgbAlpha;
    default:
        return PngColour::Rgb;
    }
}

void OnWarning(png_structp, png_const_charp)
{
}

// Every libpng call that can fail runs in this frame, below the setjmp, and
// the frame holds nothing with a destructor, so the jump skips none; what it
// fills belongs to the caller.
bool Decode(PngReader& reader, int maxRows, Picture& picture)
{
    png_structp png = reader.png;
    png_infop info = reader.info;
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, reader.file);
    // The size is refused while the header is read, before any large buffer.
    png_set_user_limits(png, MAX_SURFACE_SIDE, MAX_SURFACE_SIDE);
    // Only the header, palette, transparency and pixel data make the picture;
    // every other chunk is skipped unread. libpng would buffer a text or
    // profile chunk whole at the length it claims, gigabytes for a few bytes
    // of file, having only warned that the length is past its limit.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    picture.header.width = static_cast<int>(png_get_image_width(png, info));
    picture.header.height = static_cast<int>(png_get_image_height(png, info));
    picture.header.bitDepth = png_get_bit_depth(png, info);
    picture.header.colour = ColourOf(png_get_color_type(png, info));
    picture.header.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    picture.header.transparencyChunk = png_get_valid(png, info, PNG_INFO_tRNS) != 0;

    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    picture.rowBytes = png_get_rowbytes(png, info);
    if (png_get_channels(png, info) != 4 || picture.rowBytes < static_cast<std::size_t>(picture.width) * 4) {
        png_error(png, "the picture does not expand to 8-bit RGBA");
    }
    picture.keptRows = std::min(picture.height, maxRows);
    picture.rows.resize(static_cast<std::size_t>(picture.keptRows) * picture.rowBytes);
    picture.scratch.resize(picture.rowBytes);

    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < picture.height; ++y) {
            png_read_row(png, picture.Row(y), nullptr);
        }
    }
    png_read_end(png, nullptr);
    return true;
}

bool ReadPicture(const char* fileName, int maxRows, Picture& picture, std::string* why)
{
    PngReader reader;
    reader.file = std::fopen(fileName, "rb");
    if (!reader.file) {
        if (why)
            *why = std::strerror(errno);
        return false;
    }
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, why, OnError, OnWarning);
    if (!reader.png) {
        if (why)
            *why = "libpng could not start";
        return false;
    }
    reader.info = png_create_info_struct(reader.png);
    return reader.info && Decode(reader, maxRows, picture);
}

}  // namespace

bool InspectPng(const char* fileName, int maxWidth, int maxHeight, DecodedPicture& decoded, PngHeader* header,
                std::string* why)
{
    Picture picture;
    const bool read = fileName && ReadPicture(fileName, maxHeight, picture, why);
    if (header && picture.header.width > 0)
        *header = picture.header;
    if (!read)
        return false;
    decoded.width = std::min(picture.width, maxWidth);
    decoded.height = picture.keptRows;
    const std::size_t rowBytes = static_cast<std::size_t>(decoded.width) * 4;
    decoded.rgba.resize(rowBytes * decoded.height);
    for (int y = 0; y < decoded.height; ++y)
        std::memcpy(&decoded.rgba[y * rowBytes], picture.Row(y), rowBytes);
    return true;
}

bool DecodePng(const char* fileName, int maxWidth, int maxHeight, DecodedPicture& picture)
{
    return InspectPng(fileName, maxWidth, maxHeight, picture, nullptr, nullptr);
}
