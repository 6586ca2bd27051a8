// Checks that a readme shows well on the intro's pages, and measures it.
//
//   measure_readme <readme.txt>
//
// The pages draw each line in 10-point Verdana at 96 dpi (an em of 13
// pixels) from x = 20 on a 575-pixel surface, so a line has 555 pixels.
// The face is found the way the program finds it, through fontconfig by the
// name "Verdana", and measured with FreeType: the wider of the hinted and the
// unhinted advances, without kerning, as GDI lays out text.
//
// Also checks what a readme written on Windows has: every line ends in
// CR LF, no tabs or other control bytes, only characters defined in
// Windows-1252, and at least the 57 lines the three pages show.
// Prints each line's width; exits 1 on any problem.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const int LINE_PIXELS = 555;
const int EM_PIXELS = 13;
const int SHOWN_LINES = 57;

// Windows-1252 0x80..0x9F; 0 where the code page defines nothing.
const unsigned HIGH_CONTROLS[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

unsigned ToUnicode(unsigned char c)
{
    return c >= 0x80 && c < 0xA0 ? HIGH_CONTROLS[c - 0x80] : c;
}

bool FindVerdana(std::string& path, int& index)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Verdana"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    bool found = match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (found) {
        path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
    }
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

// Width in pixels, rounded up.
int Measure(FT_Face face, const std::string& line)
{
    long hinted = 0, unhinted = 0;  // 26.6 and 16.16 fixed point
    for (unsigned char c : line) {
        FT_UInt glyph = FT_Get_Char_Index(face, ToUnicode(c));
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0)
            continue;
        hinted += face->glyph->advance.x;
        unhinted += face->glyph->linearHoriAdvance;
    }
    long a = (hinted + 63) / 64, b = (unhinted + 65535) / 65536;
    return static_cast<int>(a > b ? a : b);
}

// Splits at CR LF and reports anything a Windows readme would not have.
std::vector<std::string> SplitLines(const std::string& text, int& problems)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        const int number = static_cast<int>(lines.size()) + 1;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines.push_back(line);
            line.clear();
            ++i;
        } else if (c < 0x20 || c == 0x7F || ToUnicode(c) == 0) {
            std::printf("line %d: byte 0x%02X %s\n", number, c,
                        c == '\t'   ? "(a tab)"
                        : c == '\n' ? "(LF without CR)"
                                    : "(not printable text)");
            ++problems;
        } else {
            line += static_cast<char>(c);
        }
    }
    if (!line.empty()) {
        std::printf("line %zu: no CR LF at the end of the file\n", lines.size() + 1);
        ++problems;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <readme.txt>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::perror(argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::string fontPath;
    int fontIndex = 0;
    if (!FcInit() || !FindVerdana(fontPath, fontIndex)) {
        std::fprintf(stderr, "fontconfig found no face for Verdana\n");
        return 1;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontPath.c_str(), fontIndex, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, EM_PIXELS) != 0) {
        std::fprintf(stderr, "%s: FreeType cannot use it\n", fontPath.c_str());
        return 1;
    }
    std::printf("Verdana is %s, em %d px, room %d px\n", fontPath.c_str(), EM_PIXELS, LINE_PIXELS);

    int problems = 0;
    const std::vector<std::string> lines = SplitLines(text, problems);
    int widest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int width = Measure(face, lines[i]);
        if (width > widest)
            widest = width;
        const bool tooWide = width > LINE_PIXELS;
        if (tooWide)
            ++problems;
        if (i % 19 == 0)
            std::printf("-- page %zu\n", i / 19 + 1);
        std::printf("%3zu %4d%s |%s|\n", i + 1, width, tooWide ? " TOO WIDE" : "", lines[i].c_str());
    }
    if (lines.size() < static_cast<std::size_t>(SHOWN_LINES)) {
        std::printf("%zu lines; the pages show %d\n", lines.size(), SHOWN_LINES);
        ++problems;
    }
    std::printf("widest line %d px; %d problem(s)\n", widest, problems);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    FcFini();
    return problems == 0 ? 0 : 1;
}
