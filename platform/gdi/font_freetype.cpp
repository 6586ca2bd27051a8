#include "font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include "font_match.h"

namespace {

constexpr int DEFAULT_PIXEL_HEIGHT = 16;  // lfHeight 0: 12 points at 96 dpi
// Larger requests are drawn at this height, which keeps one glyph's bitmap
// within a few hundred kilobytes.
constexpr int MAX_PIXEL_HEIGHT = 512;
// Glyph bitmaps up to this many pixels are kept; larger ones are rendered
// again for each use so that a font's cache stays small.
constexpr int MAX_KEPT_GLYPH_AREA = 64 * 64;
// Realised fonts kept once no HFONT uses them, so that a font made and
// deleted for every string does not load its file every time.
constexpr std::size_t MAX_KEPT_FONTS = 16;

// Lives as long as the last face made with it.
struct Library {
    FT_Library library = nullptr;
    Library()
    {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }
    ~Library()
    {
        if (library)
            FT_Done_FreeType(library);
    }
};

std::shared_ptr<Library> SharedLibrary()
{
    static const std::shared_ptr<Library> s_library = std::make_shared<Library>();
    return s_library;
}

// The height a LOGFONTA asks for: an em height, or (cell) ascent plus descent.
struct PixelHeight {
    bool cell = false;
    int pixels = DEFAULT_PIXEL_HEIGHT;
};

PixelHeight HeightOf(LONG lfHeight)
{
    PixelHeight height;
    if (lfHeight == 0)
        return height;
    height.cell = lfHeight > 0;
    const long long magnitude = std::llabs(static_cast<long long>(lfHeight));
    height.pixels = static_cast<int>(std::min<long long>(magnitude, MAX_PIXEL_HEIGHT));
    return height;
}

// Ascent and descent in font units: the Windows metrics when the font has
// them, which is what they are for.
void VerticalExtent(FT_Face face, double* ascent, double* descent)
{
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        *ascent = os2->usWinAscent;
        *descent = os2->usWinDescent;
    } else if (face->ascender - face->descender > 0) {
        *ascent = face->ascender;
        *descent = -face->descender;
    } else {
        *ascent = face->units_per_EM * 0.8;
        *descent = face->units_per_EM * 0.2;
    }
}

// Sets the face's size and fills the font's metrics; false if FreeType
// refuses the size.
bool SizeFace(FT_Face face, PixelHeight height, RealisedFont& font)
{
    double ascent = 0;
    double descent = 0;
    VerticalExtent(face, &ascent, &descent);
    const double units = face->units_per_EM;
    const double em = height.cell ? height.pixels * units / (ascent + descent) : height.pixels;
    // 26.6 points at 72 dpi are 26.6 pixels.
    if (FT_Set_Char_Size(face, 0, std::max<FT_F26Dot6>(64, std::lround(em * 64)), 72, 72) != 0)
        return false;

    const double scale = em / units;
    if (height.cell) {
        font.ascent = static_cast<int>(std::lround(ascent * scale));
        font.descent = height.pixels - font.ascent;
    } else {
        font.ascent = static_cast<int>(std::ceil(ascent * scale));
        font.descent = static_cast<int>(std::ceil(descent * scale));
    }

    font.underlineThickness = std::max(1, static_cast<int>(std::lround(face->underline_thickness * scale)));
    font.underlineTop =
        static_cast<int>(std::lround(-face->underline_position * scale - face->underline_thickness * scale / 2));
    font.underlineTop = std::clamp(font.underlineTop, 1, std::max(1, font.descent - font.underlineThickness));

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        font.strikeOutTop = -static_cast<int>(std::lround(os2->yStrikeoutPosition * scale));
        font.strikeOutThickness = std::max(1, static_cast<int>(std::lround(os2->yStrikeoutSize * scale)));
    } else {
        font.strikeOutTop = -static_cast<int>(std::lround(em * 0.3));
        font.strikeOutThickness = font.underlineThickness;
    }
    return true;
}

// A font with no usable file still has a height, so text keeps its box.
void SizeWithoutFace(PixelHeight height, RealisedFont& font)
{
    font.ascent = height.pixels * 4 / 5;
    font.descent = height.cell ? height.pixels - font.ascent : height.pixels / 5;
}

}  // namespace

struct FontFace {
    std::shared_ptr<Library> library;
    FT_Face face = nullptr;
    bool embolden = false;
    std::unordered_map<FT_UInt, GlyphImage> glyphs;
    GlyphImage scratch;  // the last glyph too large to keep

    ~FontFace()
    {
        if (face)
            FT_Done_Face(face);
    }
};

RealisedFont::~RealisedFont() = default;

namespace {

std::shared_ptr<RealisedFont> MakeFont(const FontFile& file, PixelHeight height)
{
    auto font = std::make_shared<RealisedFont>();
    auto face = std::make_unique<FontFace>();
    face->library = SharedLibrary();
    face->embolden = file.embolden;
    if (!file.path.empty() && face->library->library &&
        FT_New_Face(face->library->library, file.path.c_str(), file.index, &face->face) == 0 &&
        FT_IS_SCALABLE(face->face) && SizeFace(face->face, height, *font)) {
        if (file.shear != 0.0) {
            FT_Matrix shear = {0x10000, static_cast<FT_Fixed>(std::lround(file.shear * 0x10000)), 0, 0x10000};
            FT_Set_Transform(face->face, &shear, nullptr);
        }
        font->file = file.path;
        font->face = std::move(face);
    } else {
        SizeWithoutFace(height, *font);
    }
    return font;
}

GlyphImage RenderGlyph(FontFace& f, FT_UInt index)
{
    GlyphImage image;
    if (FT_Load_Glyph(f.face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return image;
    FT_GlyphSlot slot = f.face->glyph;
    if (f.embolden)
        FT_GlyphSlot_Embolden(slot);
    image.advance = static_cast<int>((slot->advance.x + 32) / 64);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY ||
        slot->bitmap.pitch < 0)
        return image;

    const FT_Bitmap& bitmap = slot->bitmap;
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.width = static_cast<int>(bitmap.width);
    image.height = static_cast<int>(bitmap.rows);
    image.coverage.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(image.coverage.data() + static_cast<std::size_t>(row) * image.width,
                    bitmap.buffer + static_cast<std::size_t>(row) * bitmap.pitch, image.width);
    }
    return image;
}

}  // namespace

std::shared_ptr<RealisedFont> RealiseFont(const LOGFONTA& lf)
{
    using Key = std::tuple<std::string, int, bool, double, bool, int>;
    static std::map<Key, std::shared_ptr<RealisedFont>> s_fonts;

    const FontFile file = MatchFontFile(lf);
    const PixelHeight height = HeightOf(lf.lfHeight);
    const Key key{file.path, file.index, file.embolden, file.shear, height.cell, height.pixels};
    auto found = s_fonts.find(key);
    if (found != s_fonts.end())
        return found->second;

    if (s_fonts.size() >= MAX_KEPT_FONTS) {
        for (auto it = s_fonts.begin(); it != s_fonts.end();)
            it = it->second.use_count() == 1 ? s_fonts.erase(it) : std::next(it);
    }
    std::shared_ptr<RealisedFont> font = MakeFont(file, height);
    s_fonts.emplace(key, font);
    return font;
}

unsigned GlyphIndex(RealisedFont& font, bool hasCodePoint, char32_t codePoint)
{
    return font.face && hasCodePoint ? FT_Get_Char_Index(font.face->face, codePoint) : 0;
}

const GlyphImage& FontGlyph(RealisedFont& font, bool hasCodePoint, char32_t codePoint)
{
    static const GlyphImage s_nothing;
    if (!font.face)
        return s_nothing;
    FontFace& f = *font.face;
    const FT_UInt index = GlyphIndex(font, hasCodePoint, codePoint);
    auto found = f.glyphs.find(index);
    if (found != f.glyphs.end())
        return found->second;
    GlyphImage image = RenderGlyph(f, index);
    if (image.width * image.height <= MAX_KEPT_GLYPH_AREA)
        return f.glyphs.emplace(index, std::move(image)).first->second;
    f.scratch = std::move(image);
    return f.scratch;
}
