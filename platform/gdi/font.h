// A font realised for drawing: one face of one font file at one pixel size,
// with its metrics and its rendered glyphs. Made by RealiseFont, shared by
// every HFONT that asks for the same thing, freed with the last of them.
// Units are device pixels, y growing downwards. One thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

struct GlyphImage {
    int advance = 0;  // from this glyph's origin to the next one's
    int left = 0;     // bitmap's left edge, right of the origin
    int top = 0;      // bitmap's top row, above the baseline
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, 0 (none) .. 255 (full)
};

// The rasteriser's face with its glyph cache; only font_freetype.cpp
// looks inside.
struct FontFace;

struct RealisedFont {
    std::string file;  // empty when no font file could be used
    // The box every glyph fits in: ascent above the baseline, descent below.
    int ascent = 0;
    int descent = 0;
    // Underline and strike-out bars: top row relative to the baseline
    // (positive below it) and thickness, at least 1.
    int underlineTop = 0;
    int underlineThickness = 1;
    int strikeOutTop = 0;
    int strikeOutThickness = 1;
    std::unique_ptr<FontFace> face;  // NULL: the font draws no glyphs

    ~RealisedFont();
};

// The realised font a LOGFONTA describes. Never NULL: with no usable font
// file it gives a font of the asked height that draws no glyphs.
std::shared_ptr<RealisedFont> RealiseFont(const LOGFONTA& lf);

// The font's index of the glyph of a code point: 0, its missing glyph, for
// no code point (a byte with no character), a character it lacks, or a font
// that draws no glyphs.
unsigned GlyphIndex(RealisedFont& font, bool hasCodePoint, char32_t codePoint);

// The glyph of a code point; hasCodePoint false (a byte with no character)
// gives the font's missing glyph. Valid until the next call for this font.
const GlyphImage& FontGlyph(RealisedFont& font, bool hasCodePoint, char32_t codePoint);
