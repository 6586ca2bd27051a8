// Fonts cut to a text by HarfBuzz's subsetter (release/font_subset.h), as the
// packer cuts the web player's: every character of the text draws through
// FreeType exactly as from the whole font, loaded and rendered as the
// program's GDI does; a character outside the text is gone; and bytes that
// are not a font are refused.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <gtest/gtest.h>

#include "release/font_subset.h"

namespace {

// The files the web build carries for Verdana and Courier New.
const char* const FONT_FILES[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
};

// Plain letters, digits and the page indicator's, accented letters whose
// glyphs are made of others, typographic marks, and one character neither
// font has (U+4E00).
const std::u32string TEXT = U"Page: 0123456789/ Hello, wide world! ÀÉÎõü€ “quoted” – © ·\u4E00";

// Outside TEXT, and in both fonts.
const std::u32string LEFT_OUT = U"ZkÆ\u0416";

std::vector<std::uint8_t> FileBytes(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A FreeType face over bytes held elsewhere.
class Face {
public:
    Face(FT_Library library, const std::vector<std::uint8_t>& bytes)
    {
        if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &m_face) != 0)
            m_face = nullptr;
    }
    ~Face()
    {
        if (m_face)
            FT_Done_Face(m_face);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    FT_Face get() const { return m_face; }

private:
    FT_Face m_face = nullptr;
};

// What the program takes of a glyph (gdi/font_freetype.cpp): its advance and
// its rendered coverage where it lands.
struct Drawn {
    long advance = 0;
    int left = 0;
    int top = 0;
    unsigned width = 0;
    unsigned rows = 0;
    std::vector<std::uint8_t> coverage;

    bool operator==(const Drawn& o) const
    {
        return advance == o.advance && left == o.left && top == o.top && width == o.width && rows == o.rows &&
               coverage == o.coverage;
    }
};

Drawn Draw(FT_Face face, char32_t c, bool embolden)
{
    Drawn drawn;
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return drawn;
    FT_GlyphSlot slot = face->glyph;
    if (embolden)
        FT_GlyphSlot_Embolden(slot);
    drawn.advance = slot->advance.x;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return drawn;
    drawn.left = slot->bitmap_left;
    drawn.top = slot->bitmap_top;
    drawn.width = slot->bitmap.width;
    drawn.rows = slot->bitmap.rows;
    for (unsigned row = 0; row < slot->bitmap.rows; ++row) {
        const std::uint8_t* line = slot->bitmap.buffer + static_cast<std::ptrdiff_t>(row) * slot->bitmap.pitch;
        drawn.coverage.insert(drawn.coverage.end(), line, line + slot->bitmap.width);
    }
    return drawn;
}

class FontSubset : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&m_library), 0); }
    void TearDown() override { FT_Done_FreeType(m_library); }

    FT_Library m_library = nullptr;
};

TEST_P(FontSubset, EveryCharacterOfTheTextDrawsAsFromTheWholeFont)
{
    const std::vector<std::uint8_t> whole = FileBytes(GetParam());
    ASSERT_FALSE(whole.empty()) << GetParam();
    std::vector<std::uint8_t> cut;
    ASSERT_TRUE(SubsetFont(whole, TEXT, &cut));
    EXPECT_LT(cut.size(), whole.size() / 8);

    const Face wholeFace(m_library, whole);
    const Face cutFace(m_library, cut);
    ASSERT_TRUE(wholeFace.get() && cutFace.get());
    // The program sizes text by these (gdi/font_freetype.cpp).
    EXPECT_EQ(cutFace.get()->units_per_EM, wholeFace.get()->units_per_EM);
    const auto* wholeOs2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(wholeFace.get(), FT_SFNT_OS2));
    const auto* cutOs2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(cutFace.get(), FT_SFNT_OS2));
    ASSERT_TRUE(wholeOs2 && cutOs2);
    EXPECT_EQ(cutOs2->usWinAscent, wholeOs2->usWinAscent);
    EXPECT_EQ(cutOs2->usWinDescent, wholeOs2->usWinDescent);
    EXPECT_EQ(cutOs2->yStrikeoutPosition, wholeOs2->yStrikeoutPosition);
    EXPECT_EQ(cutOs2->yStrikeoutSize, wholeOs2->yStrikeoutSize);

    // The pages' 13 px and the indicator's 11 px among others, where hinting
    // moves points the most.
    for (const int pixels : {8, 11, 13, 16, 21, 32, 48}) {
        ASSERT_EQ(FT_Set_Pixel_Sizes(wholeFace.get(), 0, pixels), 0);
        ASSERT_EQ(FT_Set_Pixel_Sizes(cutFace.get(), 0, pixels), 0);
        for (const char32_t c : TEXT) {
            EXPECT_EQ(FT_Get_Char_Index(cutFace.get(), c) != 0, FT_Get_Char_Index(wholeFace.get(), c) != 0)
                << "U+" << std::hex << static_cast<std::uint32_t>(c);
            for (const bool embolden : {false, true})
                EXPECT_TRUE(Draw(cutFace.get(), c, embolden) == Draw(wholeFace.get(), c, embolden))
                    << "U+" << std::hex << static_cast<std::uint32_t>(c) << std::dec << " at " << pixels << " px"
                    << (embolden ? ", emboldened" : "");
        }
    }
    for (const char32_t c : LEFT_OUT) {
        EXPECT_NE(FT_Get_Char_Index(wholeFace.get(), c), 0u) << "U+" << std::hex << static_cast<std::uint32_t>(c);
        EXPECT_EQ(FT_Get_Char_Index(cutFace.get(), c), 0u) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    }
}

INSTANTIATE_TEST_SUITE_P(TheWebBuildsFonts, FontSubset, ::testing::ValuesIn(FONT_FILES));

TEST(FontSubsetRefuses, BytesThatAreNotAFont)
{
    const std::vector<std::uint8_t> font = FileBytes(FONT_FILES[0]);
    ASSERT_GT(font.size(), 4096u);
    const std::string text = "not a font, though long enough to be read as a table directory";
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"nothing", {}},
        {"text", std::vector<std::uint8_t>(text.begin(), text.end())},
        {"a font's first 4 KiB", std::vector<std::uint8_t>(font.begin(), font.begin() + 4096)},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> cut = {1, 2, 3};
        EXPECT_FALSE(SubsetFont(c.bytes, TEXT, &cut)) << c.name;
        EXPECT_TRUE(cut.empty()) << c.name;
    }
}

}  // namespace
