// The packer's side of the fonts the web player page carries
// (web/page_release.h): cut to the characters the packed page can show, so
// that it carries those glyphs and no others.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The characters the program draws of a readme's bytes: the one place the
// packer decodes a readme, as the pages read it (text/readme_text.h) and the
// text calls draw it (gdi/codepage.h).
std::u32string ReadmeCharacters(const std::vector<std::uint8_t>& readme);

// The characters a packed page's fonts keep, each once: the readme's, the
// page indicator's, and every other character of Windows-1252, so that a page
// whose packed release turns out damaged still draws the readme it fetches
// instead, as the bare player does.
std::u32string PlayerFontCharacters(const std::vector<std::uint8_t>& readme);

// Cuts each font of the player page's fonts element to characters, in
// place. A page without the element is left as it is. false, with the reason
// and the page as it was, when the element comes more than once or does not
// check out, or a font in it cannot be cut.
bool CutPlayerFonts(const std::u32string& characters, std::string* page, std::string* problem);
