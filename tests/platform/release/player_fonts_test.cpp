// The packer's cut of the web player's fonts (release/player_fonts.h): the
// characters a readme gives as the pages read it, Windows-1252 or UTF-8, the
// set a packed page keeps, and the fonts element of a page rewritten with each
// font cut to that set, or left alone when it does not check out.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pack/base64.h"
#include "pack/gzip.h"
#include "pack/payload.h"
#include "release/player_fonts.h"
#include "release/font_subset.h"

namespace {

// The tests build pages with this exact tag and search for it again to find where the fonts' text
// starts.
const char* const OPENING = "<script type=\"application/octet-stream\" id=\"readme-intro-fonts\">";

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> FileBytes(const char* path)
{
    // A file that can't be opened gives an empty vector, so a missing font shows up only in the
    // tests that use its bytes.
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool Has(const std::u32string& characters, char32_t c)
{
    return characters.find(c) != std::u32string::npos;
}

// A page around a fonts element whose text is given.
std::string Page(const std::string& text)
{
    return "<html><body>\n" + std::string(OPENING) + text + "</script>\n<script>program</script>\n</body></html>\n";
}

// The layers go on in the order payload, gzip, Base64; a reader has to take them off in reverse,
// as the cutting test below does.
std::string FontsText(const std::vector<PackedFile>& fonts)
{
    return EncodeBase64(Gzip(MakePayload(fonts)));
}

// The web build's two fonts, as the build packs them.
const std::vector<PackedFile>& WebFonts()
{
    // The files are read once, on the first call, and each later call returns the same vector. The
    // names and their order matter, since the cutting test compares the page's fonts with these by
    // index.
    static const std::vector<PackedFile> fonts = {
        {"DejaVuSans.ttf", FileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")},
        {"LiberationMono-Regular.ttf", FileBytes("/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf")},
    };
    return fonts;
}

// The expected set is in code point order, not reading order: c, a, f and e occur twice in the
// text but once in the set, and the euro sign, U+20AC, comes last. The literal is split after \x93
// because the letters c, a and f are hex digits and would otherwise join the escape.
TEST(PageFonts, AReadmesCharactersAreItsWindows1252OnesEachOnce)
{
    // 0x93 and 0x94 are curly quotes, 0x80 the euro sign, 0xE9 e acute; 0x81
    // is no character.
    EXPECT_EQ(ReadmeCharacters(Bytes("\x93"
                                     "caf\xe9\x94 \x80\x81 cafe\r\n")),
              U"\n\r acef\u00E9\u201C\u201D\u20AC");
    EXPECT_EQ(ReadmeCharacters({}), U"");
}

TEST(PageFonts, AUtf8ReadmesCharactersAreTheOnesItDecodesTo)
{
    // The sets are sorted here too: the first text starts with U+03A9 and repeats it, yet the
    // space leads and U+03A9 appears once. In the last case the valid pair C3 A9 isn't enough: the
    // stray E9 makes the whole text Windows-1252, one character a byte.
    const struct {
        const char* what;
        std::string bytes;
        std::u32string characters;
    } cases[] = {
        {"Greek, Cyrillic and a CJK character", "\xCE\xA9\xD0\x96 \xE4\xB8\xAD\xCE\xA9", U" \u03A9\u0416\u4E2D"},
        {"a byte-order mark, not drawn",
         "\xEF\xBB\xBF"
         "a\xC3\xA9",
         U"a\u00E9"},
        {"text after a Ctrl-Z, never read", "\xC3\xA9\x1A\xE2\x82\xAC", U"\u00E9"},
        {"a character past U+FFFF", "\xF0\x9D\x90\x80", U"\U0001D400"},
        // Not UTF-8: 0xC3 0xA9 is A tilde and the copyright sign.
        {"invalid UTF-8", "\xC3\xA9\xE9", U"\u00A9\u00C3\u00E9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadmeCharacters(Bytes(c.bytes)), c.characters) << c.what;
}

TEST(PageFonts, APackedPageKeepsTheReadmesTheIndicatorsAndWindows1252)
{
    // An empty readme shows the base set, which is kept whatever the readme says.
    const std::u32string kept = PlayerFontCharacters({});
    for (const char32_t c : std::u32string(U"Page: 0123456789/ zZ~\u00FF\u017D\u2122\u20AC"))
        EXPECT_TRUE(Has(kept, c)) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    for (const char32_t c : std::u32string(U"\u0416\u2192\u4E00"))
        EXPECT_FALSE(Has(kept, c)) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    // That is the 256 byte values less the five that Windows-1252 leaves undefined, so control
    // characters count as well.
    EXPECT_EQ(kept.size(), 251u) << "the 251 characters of Windows-1252, each once";
    // The bytes are U+0416 and U+2192, both shown above to be outside the base set, so 251 + 2 =
    // 253.
    EXPECT_EQ(PlayerFontCharacters(Bytes("\xD0\x96\xE2\x86\x92")).size(), 253u) << "a UTF-8 readme's own characters";
    // No readme of Windows-1252 adds any.
    EXPECT_EQ(PlayerFontCharacters(Bytes("\x93"
                                         "caf\xe9\x94 \x80 ZZZ")),
              kept);
}

TEST(PageFonts, EachFontOfThePageIsCutToTheCharactersInPlace)
{
    const std::u32string characters = U"Page: 0123456789/ Hello \u00C0\u20AC";
    std::string page = Page(FontsText(WebFonts()));
    std::string problem;
    ASSERT_TRUE(CutPlayerFonts(characters, &page, &problem)) << problem;

    // Base64 has no '<', so the first one after the opening tag starts the closing tag, and the
    // text between is the fonts alone.
    const std::size_t start = page.find(OPENING) + std::string(OPENING).size();
    const std::size_t end = page.find('<', start);
    EXPECT_EQ(page.substr(0, start), "<html><body>\n" + std::string(OPENING));
    EXPECT_EQ(page.substr(end), "</script>\n<script>program</script>\n</body></html>\n");
    std::vector<std::uint8_t> compressed;
    std::vector<std::uint8_t> payload;
    std::vector<PackedFile> fonts;
    ASSERT_TRUE(DecodeBase64(page.substr(start, end - start), &compressed));
    ASSERT_TRUE(Gunzip(compressed, 1 << 24, &payload));
    ASSERT_TRUE(ReadWholePayload(payload, &fonts, &problem)) << problem;
    ASSERT_EQ(fonts.size(), 2u);
    // Each font is compared with SubsetFont's own output for the same characters, so this pins
    // which font and set were used, not the quality of the cut.
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        EXPECT_EQ(fonts[i].name, WebFonts()[i].name);
        std::vector<std::uint8_t> cut;
        ASSERT_TRUE(SubsetFont(WebFonts()[i].data, characters, &cut));
        EXPECT_TRUE(fonts[i].data == cut) << fonts[i].name << " is the font cut to the characters";
    }
}

TEST(PageFonts, APageWithoutFontsIsLeftAsItIs)
{
    std::string page = "<html><body>\n<!-- readme-intro release -->\n</body></html>\n";
    const std::string before = page;
    std::string problem;
    // Having no fonts element counts as success, unlike an element that is damaged.
    EXPECT_TRUE(CutPlayerFonts(U"abc", &page, &problem));
    EXPECT_EQ(page, before);
}

TEST(PageFonts, FontsThatDoNotCheckOutLeaveThePageAsItWas)
{
    const std::string good = FontsText(WebFonts());
    std::vector<std::uint8_t> payload = MakePayload(WebFonts());
    // One bit is flipped before compression, so the gzip layer is intact and only the payload's
    // own check can notice.
    payload[40] ^= 0x01;
    // Each case breaks a different layer, from the Base64 text inwards to the font, then the
    // element itself. The last field is only a fragment of the expected message.
    const struct {
        const char* name;
        std::string page;
        const char* says;
    } cases[] = {
        {"not base64", Page(good.substr(1)), "not base64"},
        {"not gzip", Page(EncodeBase64(MakePayload(WebFonts()))), "gzip"},
        {"a payload whose CRC fails", Page(EncodeBase64(Gzip(payload))), "check out"},
        {"a file that is not a font", Page(FontsText({{"DejaVuSans.ttf", Bytes("not a font at all")}})),
         "DejaVuSans.ttf cannot be cut"},
        {"two fonts elements", Page(good) + Page(good), "two sets of fonts"},
        {"an element that never ends", "<html>" + std::string(OPENING) + good, "never ends"},
    };
    for (const auto& c : cases) {
        // The call works on a copy, so that the page can be compared with the untouched original
        // after the failure.
        std::string page = c.page;
        std::string problem;
        EXPECT_FALSE(CutPlayerFonts(U"abc", &page, &problem)) << c.name;
        EXPECT_EQ(page, c.page) << c.name;
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.name << ": " << problem;
    }
}

}  // namespace
