// Paints the release's background picture: a night sky over two mountain
// ridges, a moon, stars, a faint band of the galaxy and a few village lights.
//
//   make_artwork <output.png>
//
// The picture is 640 x 480. The text lies over (32, 100)-(607, 435), so the
// sky there is kept dark and quiet; the Mandelbrot window covers (15, 10)-
// (117, 86) and the page indicator about (453, 456)-(540, 470). The display
// is RGB565, so every pixel is dithered to a colour that format holds exactly.
//
// Deterministic: integer hashing for randomness, and only +, -, *, / and
// comparisons on doubles, so every IEEE machine paints the same bytes.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

const int W = 640;
const int H = 480;

struct Colour {
    double r, g, b;  // 0..255
};

Colour Mix(const Colour& a, const Colour& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Add(const Colour& a, const Colour& b, double k)
{
    return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k};
}

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

double Unit(std::uint32_t h)
{
    return static_cast<double>(h & 0xFFFFFF) / 16777216.0;
}

double Smooth(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

// Value noise on a lattice of `cell` pixels, 0..1.
double ValueNoise(int x, int y, int cell, std::uint32_t seed)
{
    const int cx = x / cell, cy = y / cell;
    const double fx = Smooth(static_cast<double>(x % cell) / cell);
    const double fy = Smooth(static_cast<double>(y % cell) / cell);
    const auto u = [&](int i, int j) {
        return Unit(Hash(static_cast<std::uint32_t>(cx + i), static_cast<std::uint32_t>(cy + j), seed));
    };
    const double top = u(0, 0) + (u(1, 0) - u(0, 0)) * fx;
    const double bottom = u(0, 1) + (u(1, 1) - u(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

// ---- layers --------------------------------------------------------------

const Colour ZENITH{4, 6, 22};
const Colour MIDSKY{12, 14, 40};
const Colour HORIZON{40, 22, 54};

Colour Sky(int y)
{
    if (y < 300)
        return Mix(ZENITH, MIDSKY, y / 300.0);
    return Mix(MIDSKY, HORIZON, (y - 300) / 140.0 > 1.0 ? 1.0 : (y - 300) / 140.0);
}

// 1 inside the text area, falling to 0 over 40 pixels around it, so that
// what is toned down there has no visible edge.
double Calm(int x, int y)
{
    int dx = x < 32 ? 32 - x : x >= 607 ? x - 606 : 0;
    int dy = y < 100 ? 100 - y : y >= 435 ? y - 434 : 0;
    int d = dx > dy ? dx : dy;
    return d >= 40 ? 0.0 : 1.0 - d / 40.0;
}

// A faint diagonal band of light, from the upper left to the right edge,
// made cloudy by noise. Dimmer where the text lies.
double GalaxyBand(int x, int y)
{
    const double along = x * 0.28 + 40.0;  // the band's centre line
    double d = (y - along) / 70.0;
    double core = 1.0 / (1.0 + d * d * d * d);
    double cloud = 0.45 * ValueNoise(x, y, 48, 11) + 0.35 * ValueNoise(x, y, 16, 12) + 0.2 * ValueNoise(x, y, 6, 13);
    return core * cloud * cloud * 2.0 * (1.0 - 0.55 * Calm(x, y));
}

const double MOON_X = 548, MOON_Y = 54, MOON_R = 27;

double MoonGlow(int x, int y)
{
    double dx = x - MOON_X, dy = y - MOON_Y;
    double d = (dx * dx + dy * dy) / (MOON_R * MOON_R);
    return 1.0 / (1.0 + d * d * 0.9);
}

// The moon's face: pale, with grey seas, a darker limb and an antialiased
// edge.
void Moon(int x, int y, Colour& out)
{
    double dx = x + 0.5 - MOON_X, dy = y + 0.5 - MOON_Y;
    double r2 = dx * dx + dy * dy;
    const double outer = (MOON_R + 1.0) * (MOON_R + 1.0);
    if (r2 >= outer)
        return;
    const double inner = (MOON_R - 1.0) * (MOON_R - 1.0);
    double coverage = r2 <= inner ? 1.0 : (outer - r2) / (outer - inner);
    // Seas: soft blobs at fixed places on the face, plus a fine mottle.
    static const double seas[][3] = {{-7, -8, 8}, {4, -4, 7}, {-3, 7, 7}, {10, 8, 5}, {-13, 3, 4}, {8, -14, 4}};
    double dark = 0;
    for (const auto& sea : seas) {
        double sx = (dx - sea[0]) / sea[2], sy = (dy - sea[1]) / sea[2];
        double q = sx * sx + sy * sy;
        dark += 0.2 / (1.0 + q * q);
    }
    double shade = 1.0 - (dark > 0.3 ? 0.3 : dark) - 0.07 * ValueNoise(x, y, 3, 21);
    double limb = 1.0 - 0.25 * r2 / (MOON_R * MOON_R);
    Colour face{236 * shade * limb, 230 * shade * limb, 204 * shade * limb};
    out = Mix(out, face, coverage);
}

// A ridge line by midpoint displacement, one height per column.
std::vector<double> Ridge(double base, double roughness, std::uint32_t seed)
{
    const int span = 1024;
    std::vector<double> h(span + 1, base);
    double amplitude = roughness;
    std::uint32_t n = 0;
    for (int step = span; step > 1; step /= 2) {
        for (int i = step / 2; i < span; i += step)
            h[i] = (h[i - step / 2] + h[i + step / 2]) / 2 + (Unit(Hash(n++, 0, seed)) - 0.5) * amplitude;
        amplitude *= 0.55;
    }
    h.resize(W);
    return h;
}

struct Star {
    int x, y;
    double brightness;  // 0..1
    Colour tint;
};

std::vector<Star> Stars()
{
    std::vector<Star> stars;
    const Colour tints[3] = {{255, 250, 235}, {200, 215, 255}, {255, 225, 190}};
    for (std::uint32_t i = 0; stars.size() < 420; ++i) {
        int x = static_cast<int>(Hash(i, 1, 31) % W);
        int y = static_cast<int>(Hash(i, 2, 31) % 400);
        bool inMandelbrot = x >= 11 && x < 121 && y >= 6 && y < 90;
        if (inMandelbrot)
            continue;
        double u = Unit(Hash(i, 3, 31));
        double brightness = 0.25 + 0.75 * u * u * u;
        double calm = Calm(x, y);
        if (Unit(Hash(i, 4, 31)) < calm * 0.67)
            continue;  // a sparser sky behind the text
        brightness *= 1.0 - 0.68 * calm;
        stars.push_back({x, y, brightness, tints[Hash(i, 5, 31) % 3]});
    }
    return stars;
}

void PlotStar(std::vector<Colour>& image, const Star& s)
{
    const auto glow = [&](int x, int y, double k) {
        if (x < 0 || x >= W || y < 0 || y >= H)
            return;
        Colour& c = image[y * W + x];
        c = Add(c, s.tint, s.brightness * k);
    };
    glow(s.x, s.y, 0.85);
    double halo = s.brightness > 0.6 ? 0.28 : 0.12;
    glow(s.x - 1, s.y, halo);
    glow(s.x + 1, s.y, halo);
    glow(s.x, s.y - 1, halo);
    glow(s.x, s.y + 1, halo);
    if (s.brightness > 0.85 && Calm(s.x, s.y) == 0.0)
        for (int k = 2; k <= 4; ++k) {
            double spike = 0.16 / (k - 1);
            glow(s.x - k, s.y, spike);
            glow(s.x + k, s.y, spike);
            glow(s.x, s.y - k, spike);
            glow(s.x, s.y + k, spike);
        }
}

std::vector<Colour> Paint()
{
    std::vector<Colour> image(W * H);
    const std::vector<double> farRidge = Ridge(370, 170, 41);
    const std::vector<double> nearRidge = Ridge(422, 110, 42);
    const Colour farRock{22, 17, 40}, nearRock{9, 8, 17};

    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Colour c = Sky(y);
            c = Add(c, {70, 62, 96}, GalaxyBand(x, y) * 0.22);
            c = Add(c, {60, 62, 70}, MoonGlow(x, y) * 0.5);
            image[y * W + x] = c;
        }
    for (const Star& s : Stars())
        PlotStar(image, s);

    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Colour& c = image[y * W + x];
            Moon(x, y, c);
            if (y >= farRidge[x]) {
                double depth = (y - farRidge[x]) / 60.0;
                c = Mix(farRock, nearRock, depth > 1.0 ? 0.6 : depth * 0.6);
                double rim = y - farRidge[x] < 1.0 ? 0.5 : 0.0;  // moonlight on the crest
                c = Add(c, {40, 38, 60}, rim * 0.35);
            }
            if (y >= nearRidge[x])
                c = Mix(nearRock, {3, 3, 7}, (y - nearRidge[x]) / 80.0 > 1.0 ? 1.0 : (y - nearRidge[x]) / 80.0);
        }

    // A village on the near slope, below the text and clear of the
    // page indicator.
    const int lights[][2] = {{70, 452},  {78, 455},  {91, 450},  {103, 461}, {560, 458},
                             {571, 452}, {583, 462}, {598, 455}, {214, 467}, {229, 472}};
    for (const auto& l : lights) {
        int x = l[0], y = l[1];
        if (y < nearRidge[x] + 6)
            y = static_cast<int>(nearRidge[x]) + 6;
        if (y >= H - 1)
            continue;
        image[y * W + x] = {255, 196, 90};
        Colour& under = image[(y + 1) * W + x];
        under = Mix(under, {150, 100, 40}, 0.5);
    }
    return image;
}

// ---- output --------------------------------------------------------------

const int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Quantises one channel to `bits` with ordered dither plus a little grain,
// and returns the 8-bit value that the 565 format holds exactly.
std::uint8_t Dither(double v, int bits, int x, int y, int channel)
{
    const int levels = (1 << bits) - 1;
    double grain = (Unit(Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 51 + channel)) - 0.5) * 1.5;
    double scaled = (v + grain) * levels / 255.0 + (BAYER[y & 3][x & 3] + 0.5) / 16.0;
    int q = scaled < 0 ? 0 : static_cast<int>(scaled);
    if (q > levels)
        q = levels;
    return static_cast<std::uint8_t>((q << (8 - bits)) | (q >> (2 * bits - 8)));
}

// Kept apart from WritePng so that libpng's error jump skips no destructor.
bool Encode(png_structp png, png_infop info, std::FILE* file, const std::vector<Colour>& image, std::uint8_t* row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, W, H, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const Colour& c = image[y * W + x];
            row[x * 3 + 0] = Dither(c.r, 5, x, y, 0);
            row[x * 3 + 1] = Dither(c.g, 6, x, y, 1);
            row[x * 3 + 2] = Dither(c.b, 5, x, y, 2);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

bool WritePng(const char* path, const std::vector<Colour>& image)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<std::uint8_t> row(W * 3);
    const bool encoded = png && info && Encode(png, info, file, image, row.data());
    png_destroy_write_struct(&png, &info);
    const bool closed = std::fclose(file) == 0;
    return encoded && closed;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    if (!WritePng(argv[1], Paint())) {
        std::fprintf(stderr, "%s: cannot write the picture\n", argv[1]);
        return 1;
    }
    return 0;
}
