/*
 * Reads and writes test pictures with libpng's simplified API and a small P6 parser, and compares
 * a picture with a stored golden. The readers fill their result only once all pixels are decoded,
 * so a failure returns an image of size 0 x 0. CompareWithGolden relies on that to tell an
 * unreadable golden from one that differs.
 */
#include "image_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include <png.h>

RgbImage ReadPng(const std::string& path)
{
    RgbImage out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return out;
    // Has to be set before PNG_IMAGE_SIZE and the final read: it fixes the bytes per pixel and
    // makes libpng convert to them. A 2 x 2 picture then needs 12 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&image);
        return out;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb = std::move(buffer);
    return out;
}

bool WritePng(const std::string& path, const RgbImage& in)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(in.width);
    image.height = static_cast<png_uint_32>(in.height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 means tightly packed rows, so rgb must hold width * height * 3 bytes.
    return png_image_write_to_file(&image, path.c_str(), 0, in.rgb.data(), 0, nullptr) != 0;
}

bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

// Finds the next decimal number of the header. A # skips the rest of its line, and other
// characters that are not digits are passed over; false at the end of the file.
static bool ReadPpmToken(std::istream& in, int& value)
{
    char c;
    while (in.get(c)) {
        if (c == '#') {
            std::string skip;
            std::getline(in, skip);
        } else if (c >= '0' && c <= '9') {
            // The digit goes back so that >> sees the whole number: 640 would otherwise be read as
            // 40.
            in.unget();
            return static_cast<bool>(in >> value);
        }
    }
    return false;
}

RgbImage ReadPpm(const std::string& path)
{
    RgbImage out;
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    if (!in.read(magic, 2) || magic[0] != 'P' || magic[1] != '6')
        return out;
    int w = 0, h = 0, maxval = 0;
    if (!ReadPpmToken(in, w) || !ReadPpmToken(in, h) || !ReadPpmToken(in, maxval) || maxval != 255)
        return out;
    // Bounds the allocation below to 16384 * 16384 * 3 = 805,306,368 bytes, whatever the header
    // claims.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return out;
    // One whitespace byte parts maxval from the pixels. Skipping more would eat pixel bytes that
    // happen to look like whitespace.
    in.get();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    if (!in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size())))
        return out;
    out.width = w;
    out.height = h;
    out.rgb = std::move(rgb);
    return out;
}

std::string CompareWithGolden(const RgbImage& actual, const std::string& goldenPath)
{
    const char* update = std::getenv("UPDATE_GOLDENS");
    if (update && std::string(update) == "1") {
        if (!WritePng(goldenPath, actual))
            return "could not write golden " + goldenPath;
        return "";
    }
    RgbImage golden = ReadPng(goldenPath);
    std::string problem;
    if (golden.Empty()) {
        problem = "golden missing or unreadable: " + goldenPath;
    } else if (golden.width != actual.width || golden.height != actual.height) {
        problem = "size differs from " + goldenPath;
    } else {
        // Both outer loops also stop once problem is set, so the report names the first difference
        // in row order.
        for (int y = 0; y < actual.height && problem.empty(); ++y)
            for (int x = 0; x < actual.width && problem.empty(); ++x)
                for (int c = 0; c < 3; ++c)
                    if (actual.At(x, y)[c] != golden.At(x, y)[c]) {
                        char text[160];
                        std::snprintf(text, sizeof text, "first difference at (%d, %d) channel %d: %d, golden %d", x, y,
                                      c, actual.At(x, y)[c], golden.At(x, y)[c]);
                        problem = text;
                        break;
                    }
    }
    // A missing golden comes here too, so its first picture can be looked at as name-actual.png.
    if (!problem.empty()) {
        std::string actualPath = goldenPath;
        if (actualPath.size() > 4 && actualPath.compare(actualPath.size() - 4, 4, ".png") == 0)
            actualPath.resize(actualPath.size() - 4);
        WritePng(actualPath + "-actual.png", actual);
    }
    return problem;
}
