// A TrueType or OpenType font cut down to the characters a text needs, by
// HarfBuzz's subsetter, for the web player the packer fills with a release:
// the page then carries only the glyphs its readme can show. Plain bytes in,
// plain bytes out.
//
// What is kept draws every kept character, and every character the font
// lacks, exactly as the whole font does through FreeType: the glyph outlines
// (and the glyphs composite ones are made of), the missing glyph's outline,
// the hinting programs and their tables, and the font-wide metrics.
// The layout tables (GSUB, GPOS, GDEF, kern) are dropped, since the program
// shapes nothing and never kerns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The font of fontBytes cut to the glyphs of characters (order and repeats do
// not matter; characters the font lacks are passed over) and the glyph
// every font keeps for a missing character. false, with subset left empty,
// when fontBytes is not a font with glyphs or HarfBuzz cannot cut it.
bool SubsetFont(const std::vector<std::uint8_t>& fontBytes, const std::u32string& characters,
                std::vector<std::uint8_t>* subset);
