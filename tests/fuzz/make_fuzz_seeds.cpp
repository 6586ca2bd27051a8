// Writes the seed corpora of the fuzz targets from the project's own files:
// the sample readme and a handful of texts with the line endings, Ctrl-Z and
// NUL bytes the reader treats specially; the sample module and the music
// tests' module; and text-output inputs over the readme's lines. (The PNG
// seeds are the artwork and its conversions, made by scripts/fuzz.sh.)
//
//   make_fuzz_seeds <corpus folder> <data folder>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "music_test_module.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Where TextOutInput puts the options byte, whose top bit asks for the wide
// calls.
const std::size_t WIDE_OPTIONS_AT = 16;

// The text-output target's header: height kind, height, weight, italic,
// underline, strike-out, charset, pitch and family, face, x, y, options,
// rectangle, colours; then the string.
std::string TextOutInput(std::uint8_t height, std::uint8_t weight, std::uint8_t flags, std::uint8_t face,
                         const std::string& text)
{
    std::string in;
    in += static_cast<char>(height);
    in += std::string(4, '\0');
    in += static_cast<char>(weight);
    in += static_cast<char>(flags & 1);
    in += static_cast<char>((flags >> 1) & 1);
    in += static_cast<char>((flags >> 2) & 1);
    in += '\1';
    in += '\x12';
    in += static_cast<char>(face);
    in += std::string("\0\x14\0\x14", 4);
    in += static_cast<char>(flags >> 3);
    in += std::string(16, '\0');
    in += std::string("\x0E\xBA\xFA\0", 4);
    in += std::string(4, '\0');
    return in + text;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <corpus folder> <data folder>\n");
        return 2;
    }
    const fs::path corpus = argv[1];
    const fs::path data = argv[2];
    for (const char* target : {"readme", "module", "textout"})
        fs::create_directories(corpus / target);

    const std::string readme = Read(data / "pelgar2.txt");
    Write(corpus / "readme" / "pelgar2.txt", readme);
    Write(corpus / "readme" / "lf.txt", "one\ntwo\n\nfour\nlast line without an end");
    Write(corpus / "readme" / "crlf.txt", "one\r\ntwo\r\n\r\nfour\rstill four\r\n");
    Write(corpus / "readme" / "ctrlz.txt", std::string("before\nthe end\x1A after\nnever read\n"));
    Write(corpus / "readme" / "nul.txt", std::string("drawn\0hidden\ntab\there\n", 21));
    Write(corpus / "readme" / "ansi.txt", "caf\xE9 \x80 \x81 \x9D \xFF\n");
    Write(corpus / "readme" / "utf8.txt", "Gr\xC3\xBC\xC3\x9F"
                                          "e\n\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\n\xD0\x9F\xD1\x80\xD0\xB8 "
                                          "\xE4\xB8\xAD \xF0\xA0\x80\x80\n");
    Write(corpus / "readme" / "utf8-mark.txt", "\xEF\xBB\xBFmarked\r\nplain\r\n");
    Write(corpus / "readme" / "utf8-broken.txt", "caf\xC3\xA9\ncaf\xC3\n\xED\xA0\x80\n");

    const std::vector<std::uint8_t> module = BuildTestModule();
    Write(corpus / "module" / "test.it", std::string(module.begin(), module.end()));
    Write(corpus / "module" / "chiptune2.it", Read(data / "chiptune2.it"));

    std::size_t start = 0;
    for (int i = 0; start < readme.size() && i < 12; ++i) {
        const std::size_t end = readme.find('\n', start);
        const std::string line = readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? readme.size() : end + 1;
        Write(corpus / "textout" / ("line" + std::to_string(i)),
              TextOutInput(static_cast<std::uint8_t>(256 - 13 - i), static_cast<std::uint8_t>(100 + 25 * (i % 3)),
                           static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), line));
    }
    // The wide calls: Greek, and Cyrillic with a lone surrogate and a pair.
    const std::u16string wide[] = {u"\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1",
                                   u"\u041f\u0440\u0438 " + std::u16string(1, char16_t(0xD800)) + u" \U00020000"};
    for (std::size_t i = 0; i < sizeof wide / sizeof wide[0]; ++i) {
        std::string units;
        for (const char16_t unit : wide[i]) {
            units += static_cast<char>(unit & 0xFF);
            units += static_cast<char>(unit >> 8);
        }
        std::string input = TextOutInput(256 - 13, 100, 0, 0, units);
        input[WIDE_OPTIONS_AT] = static_cast<char>(0x80);
        Write(corpus / "textout" / ("wide" + std::to_string(i)), input);
    }
    return 0;
}
