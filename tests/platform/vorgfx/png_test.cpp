/*
 * Checks LoadPNG by writing PNG files with libpng and comparing the 16-bit surface, pixel by
 * pixel, with a result worked out here. A Format goes through MakePicture to a Picture of raw
 * samples; WritePicture packs and encodes those same samples to a file, while ExpectedPixel
 * computes from them what the surface must show, so the expectation does not pass through a
 * decoder. Before each group of loads the surface is filled with a known value, which shows pixels
 * that were wrongly written or wrongly left. Damaged, oversized and padded files are made by
 * editing the bytes of a good one or by writing a header alone.
 */
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>

#include "gfx_fixture.h"

namespace {

namespace fs = std::filesystem;

// One kind of PNG to try. The name appears only in failure messages; depth is in bits per sample,
// not per pixel, so RGB at depth 8 takes 24 bits a pixel.
struct Format {
    const char* name;
    int colorType;
    int depth;
    bool interlaced;
    bool transparency;  // a tRNS chunk
};

// A picture as the file holds it: samples at the file's bit depth.
struct Picture {
    Format format;
    // Size in pixels. It may be set while samples stays empty, and WritePicture then writes a
    // header that claims this size with no pixel data behind it.
    int width = 0;
    int height = 0;
    std::vector<unsigned> samples;  // width * height * Channels()
    // Filled only for palette pictures; WriteWithLibpng takes an empty palette to mean that no
    // PLTE chunk is wanted.
    std::vector<png_color> palette;
    // Alpha by palette index. It may be shorter than the palette, and an index past its end counts
    // as opaque.
    std::vector<png_byte> paletteAlpha;
    // The keyed colour for gray and RGB pictures, held at the file's bit depth and not widened to
    // 8 bits.
    png_color_16 transparent{};

    // Samples per pixel. Gray and palette both fall to the default: a palette index is stored as a
    // single sample.
    int Channels() const
    {
        switch (format.colorType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 1;
        }
    }
    // Samples lie row by row with the channels of a pixel together. In an RGB picture 13 wide,
    // channel 1 of pixel (2,1) is at (1 * 13 + 2) * 3 + 1 = 46.
    unsigned Sample(int x, int y, int c) const
    {
        return samples[(static_cast<std::size_t>(y) * width + x) * Channels() + c];
    }
};

// A hash of the coordinates instead of a random generator: the same arguments give the same value
// on every run, so a failing pixel can be reproduced, and MakePicture does not depend on the order
// of its calls.
unsigned Noise(unsigned x, unsigned y, unsigned c)
{
    unsigned h = x * 73856093u ^ y * 19349663u ^ c * 83492791u ^ 0x9E3779B9u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

// Builds the samples, and the palette or key colour the format asks for. A transparent gray or RGB
// picture must be at least 7 wide and 4 high, because pixels up to column 6 of row 3 are
// overwritten. A transparent palette needs a depth of 2 or more, because at least three alphas are
// stored and one bit gives only two entries.
Picture MakePicture(const Format& format, int width, int height)
{
    Picture p;
    p.format = format;
    p.width = width;
    p.height = height;
    // The largest sample value, also used as a mask: depth 4 gives 15, depth 16 gives 65535.
    const unsigned top = (1u << format.depth) - 1;
    if (format.colorType == PNG_COLOR_TYPE_PALETTE) {
        // One entry for each value a sample can take, so that a masked sample is always a valid
        // index: depth 2 gives 4 entries, depth 8 gives 256.
        const unsigned entries = std::min(256u, top + 1);
        for (unsigned i = 0; i < entries; ++i) {
            p.palette.push_back({static_cast<png_byte>(Noise(i, 1, 0)), static_cast<png_byte>(Noise(i, 2, 0)),
                                 static_cast<png_byte>(Noise(i, 3, 0))});
        }
        if (format.transparency) {
            // Fewer alphas than entries: the rest are opaque.
            p.paletteAlpha = {0, 255, 128};
            // Alphas go up to half the palette: 8 of 16 entries at depth 4, 128 of 256 at depth 8.
            // At depth 2 the half is 2, the loop does not run, and the three fixed alphas cover 3
            // of 4 entries.
            for (unsigned i = 3; i < entries / 2; ++i) {
                p.paletteAlpha.push_back(static_cast<png_byte>(Noise(i, 4, 0)));
            }
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < p.Channels(); ++c) {
                p.samples.push_back(Noise(x, y, c) & top);
            }
        }
    }
    if (format.transparency && format.colorType != PNG_COLOR_TYPE_PALETTE) {
        // Key the colour of one pixel, and give it to a few more.
        for (int c = 0; c < p.Channels(); ++c) {
            // These pixels are in row 3, inside the 8 rows that the surface shows, so the keyed
            // colour is seen at several places. The source pixel (1,0) is not among them and keeps
            // its value throughout the copy.
            for (int x : {2, 5, 6}) {
                p.samples[(static_cast<std::size_t>(3) * width + x) * p.Channels() + c] = p.Sample(1, 0, c);
            }
        }
        // Taken from the samples at full depth, since the key in the file is compared with samples
        // before any scaling.
        p.transparent.gray = static_cast<png_uint_16>(p.Sample(1, 0, 0));
        if (p.Channels() == 3) {
            p.transparent.red = static_cast<png_uint_16>(p.Sample(1, 0, 0));
            p.transparent.green = static_cast<png_uint_16>(p.Sample(1, 0, 1));
            p.transparent.blue = static_cast<png_uint_16>(p.Sample(1, 0, 2));
        }
    }
    return p;
}

// Turns one row of samples into the bytes libpng expects when no transformations are set: samples
// under 8 bits packed from the high bit down, 16-bit samples with the high byte first.
std::vector<png_byte> PackRow(const Picture& p, int y)
{
    const int depth = p.format.depth;
    const int count = p.width * p.Channels();
    // Rounded up to whole bytes: 13 one-bit samples need (13 + 7) / 8 = 2 bytes. The zero fill
    // matters, because small samples are OR-ed in and the unused bits at the end stay zero.
    std::vector<png_byte> row((static_cast<std::size_t>(count) * depth + 7) / 8, 0);
    for (int i = 0; i < count; ++i) {
        const unsigned v = p.samples[static_cast<std::size_t>(y) * count + i];
        if (depth == 16) {
            row[2 * i] = static_cast<png_byte>(v >> 8);
            row[2 * i + 1] = static_cast<png_byte>(v);
        } else {
            const int bit = i * depth;
            // At depth 2, sample 0 is shifted by 8 - 2 - 0 = 6 and sample 3, at bit 6, by 0, so
            // the leftmost pixel takes the top bits. At depth 8 the shift is 0.
            row[bit / 8] |= static_cast<png_byte>(v << (8 - depth - bit % 8));
        }
    }
    return row;
}

// libpng requires that an error handler does not return. The jump lands at the setjmp in
// WriteWithLibpng, which then reports failure.
void OnWriteError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Only libpng calls below the setjmp; the rows belong to the caller.
bool WriteWithLibpng(png_structp png, png_infop info, std::FILE* file, const Picture& p, png_bytepp rows)
{
    // A jump back here skips destructors, which is why nothing that owns memory may be created in
    // this function.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, p.width, p.height, p.format.depth, p.format.colorType,
                 p.format.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!p.palette.empty()) {
        png_set_PLTE(png, info, p.palette.data(), static_cast<int>(p.palette.size()));
    }
    if (p.format.transparency) {
        // Both forms are passed: a palette picture uses the alpha list, while gray and RGB have an
        // empty list and use the single colour.
        png_set_tRNS(png, info, p.paletteAlpha.data(), static_cast<int>(p.paletteAlpha.size()), &p.transparent);
    }
    png_write_info(png, info);
    if (!rows) {
        return true;  // a header alone
    }
    // Takes full rows for interlaced pictures too, as libpng makes the Adam7 passes itself.
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// Writes the picture; with no samples, only the signature and the header.
void WritePicture(const std::string& path, const Picture& p)
{
    // Owns the row bytes; rows holds only pointers into them, so both must live until the write is
    // over.
    std::vector<std::vector<png_byte>> packed;
    std::vector<png_bytep> rows;
    if (!p.samples.empty()) {
        for (int y = 0; y < p.height; ++y) {
            packed.push_back(PackRow(p, y));
        }
        for (auto& row : packed) {
            rows.push_back(row.data());
        }
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnWriteError, nullptr);
    png_infop info = png_create_info_struct(png);
    // The result is kept and asserted only after the cleanup, since a failing ASSERT returns at
    // once and would leave the file open. That return leaves only this helper; the calling test
    // goes on.
    const bool written = WriteWithLibpng(png, info, file, p, rows.empty() ? nullptr : rows.data());
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    ASSERT_TRUE(written) << path;
}

// Scales small depths so that the top value becomes 255: at depth 2 a 1 becomes 255 / 3 = 85, and
// at depth 8 nothing changes. 16-bit samples lose their low byte, so 0x12FF becomes 0x12.
unsigned ToEight(unsigned v, int depth)
{
    return depth == 16 ? v >> 8 : v * 255 / ((1u << depth) - 1);
}

// The pixel the surface must hold: channels widened to 8 bits (16-bit cut to
// the high byte), alpha over black rounded, then cut to 5-6-5.
std::uint16_t ExpectedPixel(const Picture& p, int x, int y)
{
    const int depth = p.format.depth;
    unsigned r, g, b, a = 255;
    switch (p.format.colorType) {
    case PNG_COLOR_TYPE_PALETTE: {
        const unsigned i = p.Sample(x, y, 0);
        r = p.palette[i].red;
        g = p.palette[i].green;
        b = p.palette[i].blue;
        a = i < p.paletteAlpha.size() ? p.paletteAlpha[i] : 255;
        break;
    }
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        r = g = b = ToEight(p.Sample(x, y, 0), depth);
        if (p.Channels() == 2) {
            a = ToEight(p.Sample(x, y, 1), depth);
        } else if (p.format.transparency && p.Sample(x, y, 0) == p.transparent.gray) {
            a = 0;
        }
        break;
    default:
        r = ToEight(p.Sample(x, y, 0), depth);
        g = ToEight(p.Sample(x, y, 1), depth);
        b = ToEight(p.Sample(x, y, 2), depth);
        if (p.Channels() == 4) {
            a = ToEight(p.Sample(x, y, 3), depth);
        } else if (p.format.transparency && p.Sample(x, y, 0) == p.transparent.red &&
                   p.Sample(x, y, 1) == p.transparent.green && p.Sample(x, y, 2) == p.transparent.blue) {
            a = 0;
        }
    }
    // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127) / 255 =
    // 100. Over black there is no background term to add.
    const auto over = [a](unsigned c) { return (c * a + 127) / 255; };
    return static_cast<std::uint16_t>(((over(r) >> 3) << 11) | ((over(g) >> 2) << 5) | (over(b) >> 3));
}

std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates, because tests write one case after another to the same name and a longer old file
// must leave no tail. The stream closes on return, so the bytes are on file before LoadPNG opens
// it.
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives each test its own temporary directory, removed with everything in it afterwards, so file
// names can repeat between tests.
class PngTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "gfx_png_XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real directory name only after
        // this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        fs::remove_all(m_dir);
        GfxTest::TearDown();
    }
    std::string Path(const char* name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

// An odd width leaves a partly used last byte in rows of small samples, and both sides are large
// enough for all seven Adam7 passes to hold pixels.
constexpr int PIC_W = 13, PIC_H = 11;
// Wider than the picture, and shorter: both the fill and the cut.
constexpr int SURF_W = 16, SURF_H = 8;
constexpr std::uint16_t UNTOUCHED = 0xABCD;

const Format FORMATS[] = {
    {"gray 1", PNG_COLOR_TYPE_GRAY, 1, false, false},
    {"gray 2", PNG_COLOR_TYPE_GRAY, 2, false, false},
    {"gray 4", PNG_COLOR_TYPE_GRAY, 4, false, false},
    {"gray 8", PNG_COLOR_TYPE_GRAY, 8, false, false},
    {"gray 16", PNG_COLOR_TYPE_GRAY, 16, false, false},
    {"gray 4 tRNS", PNG_COLOR_TYPE_GRAY, 4, false, true},
    {"gray 16 tRNS interlaced", PNG_COLOR_TYPE_GRAY, 16, true, true},
    {"gray+alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
    {"gray+alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false},
    {"palette 1", PNG_COLOR_TYPE_PALETTE, 1, false, false},
    {"palette 2", PNG_COLOR_TYPE_PALETTE, 2, false, false},
    {"palette 4", PNG_COLOR_TYPE_PALETTE, 4, false, false},
    {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, false, false},
    {"palette 2 tRNS", PNG_COLOR_TYPE_PALETTE, 2, false, true},
    {"palette 8 tRNS", PNG_COLOR_TYPE_PALETTE, 8, false, true},
    {"rgb 8", PNG_COLOR_TYPE_RGB, 8, false, false},
    {"rgb 16", PNG_COLOR_TYPE_RGB, 16, false, false},
    {"rgb 8 tRNS", PNG_COLOR_TYPE_RGB, 8, false, true},
    {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
    {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
    {"gray 1 interlaced", PNG_COLOR_TYPE_GRAY, 1, true, false},
    {"gray+alpha 16 interlaced", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true, false},
    {"palette 4 tRNS interlaced", PNG_COLOR_TYPE_PALETTE, 4, true, true},
    {"rgb 16 interlaced", PNG_COLOR_TYPE_RGB, 16, true, false},
    {"rgba 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
};

// Columns 13 to 15 of the surface lie beyond the picture and must keep the fill; picture rows 8 to
// 10 have no place on it and must be cut. No row check is needed, as the surface is the shorter
// one.
TEST_F(PngTest, DecodesEveryColourTypeDepthAndInterlace)
{
    IDirectDrawSurface7* surface = MakeSurface(SURF_W, SURF_H);
    for (const Format& format : FORMATS) {
        const Picture picture = MakePicture(format, PIC_W, PIC_H);
        const std::string path = Path("picture.png");
        WritePicture(path, picture);
        m_gfx->ClearSurf(UNTOUCHED, surface);
        m_gfx->LoadPNG(path.c_str(), surface);

        const std::vector<std::uint16_t> got = Pixels(surface, SURF_W, SURF_H);
        int wrong = 0;
        for (int y = 0; y < SURF_H; ++y) {
            for (int x = 0; x < SURF_W; ++x) {
                const std::uint16_t want = x < PIC_W ? ExpectedPixel(picture, x, y) : UNTOUCHED;
                // Counts every wrong pixel but prints only the first three of a format, so that
                // one broken format does not flood the log.
                if (got[y * SURF_W + x] != want && wrong++ < 3) {
                    ADD_FAILURE() << format.name << " at " << x << "," << y << ": " << std::hex << got[y * SURF_W + x]
                                  << " instead of " << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << format.name;
    }
}

TEST_F(PngTest, SmallerPictureLeavesTheRestOfTheSurface)
{
    // A picture this small works only without transparency, since the key pixels would fall
    // outside it.
    const Picture picture = MakePicture({"rgb 8", PNG_COLOR_TYPE_RGB, 8, false, false}, 3, 2);
    WritePicture(Path("small.png"), picture);
    IDirectDrawSurface7* surface = MakeSurface(5, 4);
    m_gfx->ClearSurf(UNTOUCHED, surface);
    m_gfx->LoadPNG(Path("small.png").c_str(), surface);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(PixelAt(surface, x, y), x < 3 && y < 2 ? ExpectedPixel(picture, x, y) : UNTOUCHED)
                << x << "," << y;
        }
    }
}

// Bytes of a good picture, to be damaged.
std::vector<unsigned char> GoodFile(const std::string& path)
{
    WritePicture(path, MakePicture({"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, PIC_W, PIC_H));
    return ReadBytes(path);
}

// Gives the offset of a chunk's type, which is 4 bytes after the start of the chunk because the
// length comes first; npos when it is absent. The string is built from a range, so zero bytes do
// not end the search.
std::size_t Find(const std::vector<unsigned char>& bytes, const char* tag)
{
    const std::string text(bytes.begin(), bytes.end());
    return text.find(tag);
}

// The CRC that PNG chunks carry, computed bit by bit with the low bit first. It starts from all
// ones and is inverted at the end; no bytes at all give 0.
std::uint32_t Crc32(const unsigned char* bytes, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    return ~crc;
}

TEST_F(PngTest, BadFilesLeaveTheSurfaceAsItWas)
{
    const std::vector<unsigned char> good = GoodFile(Path("good.png"));
    const std::size_t idat = Find(good, "IDAT");
    ASSERT_NE(idat, std::string::npos);

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // Cuts follow the file layout: 8 bytes of signature, then a 25-byte IHDR chunk up to 33. Byte
    // 20 falls between width and height, and the last 12 bytes are the empty IEND chunk.
    std::vector<Case> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}},
        {"signature only", {good.begin(), good.begin() + 8}},
        {"cut in the header", {good.begin(), good.begin() + 20}},
        {"cut after the header", {good.begin(), good.begin() + 33}},
        {"cut in the pixel data", {good.begin(), good.begin() + idat + 20}},
        {"no end chunk", {good.begin(), good.end() - 12}},
    };
    std::vector<unsigned char> badCrc = good;
    // Six bytes into the chunk's data, as the data starts 4 after the type. The stored CRC is left
    // alone and no longer matches.
    badCrc[idat + 10] ^= 0x40;
    cases.push_back({"pixel data CRC wrong", badCrc});
    std::vector<unsigned char> badSignature = good;
    badSignature[1] = 'Q';
    cases.push_back({"signature wrong", badSignature});
    std::vector<unsigned char> binary(4096);
    for (std::size_t i = 0; i < binary.size(); ++i) {
        binary[i] = static_cast<unsigned char>(Noise(static_cast<unsigned>(i), 9, 9));
    }
    cases.push_back({"binary noise", binary});

    IDirectDrawSurface7* surface = MakeSurface(SURF_W, SURF_H);
    m_gfx->ClearSurf(UNTOUCHED, surface);
    // One pixel differs from the fill, so a loader that refilled the surface with a single colour
    // would also be noticed. The surface is not reset between cases: if one case changes it, the
    // later ones fail too.
    SetPixel(surface, 3, 2, 0x1234);
    const std::vector<std::uint16_t> before = Pixels(surface, SURF_W, SURF_H);
    for (const Case& c : cases) {
        WriteBytes(Path("bad.png"), c.bytes);
        m_gfx->LoadPNG(Path("bad.png").c_str(), surface);
        EXPECT_EQ(Pixels(surface, SURF_W, SURF_H), before) << c.name;
    }
    m_gfx->LoadPNG(Path("missing.png").c_str(), surface);
    EXPECT_EQ(Pixels(surface, SURF_W, SURF_H), before) << "missing";
    m_gfx->LoadPNG(m_dir.string().c_str(), surface);
    EXPECT_EQ(Pixels(surface, SURF_W, SURF_H), before) << "a directory";
    m_gfx->LoadPNG(nullptr, surface);
    EXPECT_EQ(Pixels(surface, SURF_W, SURF_H), before) << "no name";
    // There is no surface to look at here; the call only has to return.
    m_gfx->LoadPNG(Path("good.png").c_str(), nullptr);
}

TEST_F(PngTest, OversizedPictureIsRefused)
{
    IDirectDrawSurface7* surface = MakeSurface(SURF_W, SURF_H);
    m_gfx->ClearSurf(UNTOUCHED, surface);
    // Parentheses, not braces: this makes 128 copies of the fill, where braces would list two
    // elements.
    const std::vector<std::uint16_t> untouched(SURF_W * SURF_H, UNTOUCHED);
    const Format gray = {"gray 8", PNG_COLOR_TYPE_GRAY, 8, false, false};

    // Complete pictures one pixel over the limit.
    for (const auto& size : {std::pair{16385, 2}, std::pair{2, 16385}}) {
        WritePicture(Path("over.png"), MakePicture(gray, size.first, size.second));
        m_gfx->LoadPNG(Path("over.png").c_str(), surface);
        EXPECT_EQ(Pixels(surface, SURF_W, SURF_H), untouched) << size.first << "x" << size.second;
    }
    // Headers alone: a decoder that trusted them would try to allocate
    // gigabytes, or wait for pixel data that never comes.
    for (const auto& size : {std::pair{20000, 20000}, std::pair{1000000, 1000000}}) {
        Picture header;
        header.format = gray;
        header.width = size.first;
        header.height = size.second;
        WritePicture(Path("huge.png"), header);
        m_gfx->LoadPNG(Path("huge.png").c_str(), surface);
        EXPECT_EQ(Pixels(surface, SURF_W, SURF_H), untouched) << size.first << "x" << size.second;
    }
}

// A chunk the picture does not need is skipped, whatever length it claims:
// read into memory, each of these would take gigabytes for a few bytes.
TEST_F(PngTest, ChunksClaimingGigabytesAreSkippedUnread)
{
    const std::vector<unsigned char> good = GoodFile(Path("good.png"));
    const std::size_t afterHeader = 33;
    IDirectDrawSurface7* surface = MakeSurface(SURF_W, SURF_H);
    m_gfx->ClearSurf(UNTOUCHED, surface);
    const std::vector<std::uint16_t> untouched(SURF_W * SURF_H, UNTOUCHED);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long peakBefore = usage.ru_maxrss;
    for (const char* type : {"tEXt", "zTXt", "iTXt", "iCCP", "sPLT", "eXIf"}) {
        std::vector<unsigned char> bytes(good.begin(), good.begin() + afterHeader);
        // A length of 2147483632, just within the 31 bits PNG allows. The chunk has no data of its
        // own, so the rest of the good file counts as its data, the pixels are not reached, and
        // the surface must stay untouched.
        const unsigned char header[] = {0x7F, 0xFF, 0xFF, 0xF0};
        bytes.insert(bytes.end(), std::begin(header), std::end(header));
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), good.begin() + afterHeader, good.end());
        WriteBytes(Path("claims.png"), bytes);
        m_gfx->LoadPNG(Path("claims.png").c_str(), surface);
        EXPECT_EQ(Pixels(surface, SURF_W, SURF_H), untouched) << type;
    }
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is a peak and does not fall again, so one check after the loop covers all the
    // chunk types. The limit is 64 MB.
    EXPECT_LT(usage.ru_maxrss - peakBefore, 64 * 1024) << "kilobytes more at the peak";

    // A whole one is passed over, and the picture read as without it.
    std::vector<unsigned char> withText(good.begin(), good.begin() + afterHeader);
    // Length 4, type, the data "a", zero, "bc", then four bytes kept free for the CRC. The CRC
    // covers type and data but not the length, hence 8 bytes from offset 4, and it is stored high
    // byte first.
    unsigned char text[] = {0, 0, 0, 4, 't', 'E', 'X', 't', 'a', 0, 'b', 'c', 0, 0, 0, 0};
    const std::uint32_t crc = Crc32(text + 4, 8);
    for (int i = 0; i < 4; ++i) {
        text[12 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    }
    withText.insert(withText.end(), std::begin(text), std::end(text));
    withText.insert(withText.end(), good.begin() + afterHeader, good.end());
    WriteBytes(Path("text.png"), withText);
    m_gfx->LoadPNG(Path("text.png").c_str(), surface);
    IDirectDrawSurface7* plain = MakeSurface(SURF_W, SURF_H);
    m_gfx->ClearSurf(UNTOUCHED, plain);
    m_gfx->LoadPNG(Path("good.png").c_str(), plain);
    // Without this, two loads that both did nothing would compare equal and pass.
    EXPECT_NE(Pixels(plain, SURF_W, SURF_H), untouched);
    EXPECT_EQ(Pixels(surface, SURF_W, SURF_H), Pixels(plain, SURF_W, SURF_H));
}

// The accepting side of the limit: 16384 passes where 16385 is refused. Pixel (3,1) is in the
// picture's last row, and (3,2) just below it must keep the fill.
TEST_F(PngTest, LargestSideIsAccepted)
{
    const Picture picture = MakePicture({"gray 8", PNG_COLOR_TYPE_GRAY, 8, false, false}, 16384, 2);
    WritePicture(Path("wide.png"), picture);
    IDirectDrawSurface7* surface = MakeSurface(4, 4);
    m_gfx->ClearSurf(UNTOUCHED, surface);
    m_gfx->LoadPNG(Path("wide.png").c_str(), surface);
    EXPECT_EQ(PixelAt(surface, 3, 1), ExpectedPixel(picture, 3, 1));
    EXPECT_EQ(PixelAt(surface, 3, 2), UNTOUCHED);
}

}  // namespace
