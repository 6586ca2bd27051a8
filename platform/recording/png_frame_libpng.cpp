#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>

#include "png_frame.h"

namespace {

struct PngWriter {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~PngWriter()
    {
        png_destroy_write_struct(&png, &info);
        if (file)
            std::fclose(file);
    }
};

void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp)
{
}

// Every libpng call that can fail runs in this frame, below the setjmp, and
// the frame holds nothing with a destructor, so the jump skips none.
bool Encode(PngWriter& writer, const std::uint8_t* rgb, int width, int height)
{
    png_structp png = writer.png;
    png_infop info = writer.info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, writer.file);
    // The artwork's dither defeats the row filters. Level 2 keeps a frame
    // near 150 KB in a quarter of the default level's time, so that two cores
    // write frames at more than three times real time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 2);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgb + static_cast<std::size_t>(y) * width * 3);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool WritePngFrame(const std::string& path, const std::uint8_t* rgb, int width, int height, std::string* error)
{
    PngWriter writer;
    writer.file = std::fopen(path.c_str(), "wb");
    if (!writer.file) {
        *error = std::strerror(errno);
        return false;
    }
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    writer.info = writer.png ? png_create_info_struct(writer.png) : nullptr;
    errno = 0;
    if (!writer.info || !Encode(writer, rgb, width, height) || std::fflush(writer.file) != 0 ||
        std::ferror(writer.file)) {
        *error = errno != 0 ? std::strerror(errno) : "the PNG encoder failed";
        return false;
    }
    const int closed = std::fclose(writer.file);
    writer.file = nullptr;
    if (closed != 0) {
        *error = std::strerror(errno);
        return false;
    }
    return true;
}
