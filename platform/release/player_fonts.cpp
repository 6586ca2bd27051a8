/*
 * Works out which characters a packed page can show and cuts the fonts inside the page to them.
 * The characters are gathered in sets, so repeats fall away. The fonts are unpacked from base64,
 * gzip and payload, cut one by one with SubsetFont, and packed again in the reverse order.
 */
#include "player_fonts.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "gdi/codepage.h"
#include "gdi/unicode.h"
#include "pack/base64.h"
#include "pack/gzip.h"
#include "pack/payload.h"
#include "readme_text.h"
#include "font_subset.h"

namespace {

// How the build writes the element (cmake/page_element.py): its text, the
// base64, runs from here to the next '<'.
const char* const FONTS_ELEMENT_OPENING = "<script type=\"application/octet-stream\" id=\"readme-intro-fonts\">";

// "Page: N/M", as DrawPageNumber writes it (text/pages.h).
const char* const PAGE_INDICATOR_CHARACTERS = "Page: 0123456789/";

// A byte with no character in Windows-1252 adds nothing.
void AddAnsi(unsigned char byte, std::set<char32_t>* characters)
{
    char32_t c = 0;
    if (AnsiCodePoint(byte, &c))
        characters->insert(c);
}

std::u32string Listed(const std::set<char32_t>& characters)
{
    return std::u32string(characters.begin(), characters.end());
}

// The fonts the element's text holds; false, with the reason, for text that
// does not check out.
bool ReadFonts(const std::string& text, std::vector<PackedFile>* fonts, std::string* problem)
{
    std::vector<std::uint8_t> compressed;
    std::vector<std::uint8_t> payload;
    if (!DecodeBase64(text, &compressed)) {
        *problem = "it is not base64";
        return false;
    }
    // The limit bounds how far a small compressed text may unpack.
    if (!Gunzip(compressed, MAX_PAYLOAD_SIZE + PAYLOAD_TRAILER_SIZE, &payload)) {
        *problem = "it is not one whole gzip member";
        return false;
    }
    return ReadWholePayload(payload, fonts, problem);
}

}  // namespace

std::u32string ReadmeCharacters(const std::vector<std::uint8_t>& readme)
{
    const std::string bytes(readme.begin(), readme.end());
    std::set<char32_t> characters;
    WideString text;
    // Only the text before a Ctrl-Z is read; should it fail as UTF-8 past the
    // part judged, its lines there are drawn as bytes.
    const std::size_t mark = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    // Without a Ctrl-Z, find gives npos and min turns that into the size. A byte-order mark
    // followed by "Hi" and a Ctrl-Z gives mark 3 and end 5, so two bytes are decoded.
    const std::size_t end = std::min(bytes.find('\x1A'), bytes.size());
    if (ReadsAsUtf8(bytes) && DecodeUtf8(bytes.data() + mark, end - mark, &text)) {
        const std::u32string read = Utf16CodePoints(text.data(), text.size());
        characters.insert(read.begin(), read.end());
    } else {
        for (const std::uint8_t byte : readme)
            AddAnsi(byte, &characters);
    }
    return Listed(characters);
}

std::u32string PlayerFontCharacters(const std::vector<std::uint8_t>& readme)
{
    const std::u32string read = ReadmeCharacters(readme);
    std::set<char32_t> characters(read.begin(), read.end());
    for (const char* c = PAGE_INDICATOR_CHARACTERS; *c; ++c)
        characters.insert(static_cast<unsigned char>(*c));
    // All 256 byte values are tried, so these characters are kept whatever the readme holds.
    for (int byte = 0; byte < 256; ++byte)
        AddAnsi(static_cast<unsigned char>(byte), &characters);
    return Listed(characters);
}

bool CutPlayerFonts(const std::u32string& characters, std::string* page, std::string* problem)
{
    const std::size_t opening = page->find(FONTS_ELEMENT_OPENING);
    // A page without the element is a success, not an error: there is nothing to cut.
    if (opening == std::string::npos)
        return true;
    if (page->find(FONTS_ELEMENT_OPENING, opening + 1) != std::string::npos) {
        *problem = "the player carries two sets of fonts";
        return false;
    }
    const std::size_t start = opening + std::strlen(FONTS_ELEMENT_OPENING);
    // Base64 has no '<', so the first one after the opening is where the text ends.
    const std::size_t end = page->find('<', start);
    std::vector<PackedFile> fonts;
    std::string why;
    // The end is tested first, so substr never gets a length worked out from npos; the message
    // below makes the same choice, as why is still empty then.
    if (end == std::string::npos || !ReadFonts(page->substr(start, end - start), &fonts, &why)) {
        *problem =
            "the player's fonts are damaged (" + (end == std::string::npos ? "their element never ends" : why) + ")";
        return false;
    }
    // The cut fonts replace the old ones in this local list only, keeping their names and order.
    // The page is not touched until each has been cut, so one failure leaves it whole.
    for (PackedFile& font : fonts) {
        std::vector<std::uint8_t> cut;
        if (!SubsetFont(font.data, characters, &cut)) {
            *problem = "the player's font " + font.name + " cannot be cut to the release's characters";
            return false;
        }
        font.data = std::move(cut);
    }
    // Only the text between the tags is replaced, so the element can be found and read again in
    // the same way.
    page->replace(start, end - start, EncodeBase64(Gzip(MakePayload(fonts))));
    return true;
}
