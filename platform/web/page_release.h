// What the one-file player page carries besides its program: a release, so
// that a group can give its release away as one html file that plays from
// any server and straight from disk (file://, where a page can fetch
// nothing), and the two fonts the program draws its text with.
//
// The player, build-web/player/readme-intro-player.html, is the site's page
// with the program inlined, its wasm and its fonts each in an element of
// their own (cmake/web_site.cmake). readme-intro --pack puts into it, in
// place of its marker line, one element whose id is PAGE_RELEASE_ID and whose
// text is the payload a packed Windows player carries, in base64
// (pack/payload.h, the format's reference); and it cuts the fonts of the
// element whose id is PAGE_FONTS_ID to the characters the release's readme
// needs. That element's text is a payload of the font files too, compressed
// as one gzip member (pack/gzip.h), in base64. The site carries no such
// elements: it fetches its release, and its fonts come with its program.
//
// When the release element is there and its payload checks out, the page
// plays that release and fetches nothing (?release= is ignored). A payload
// that does not check out is ignored as a whole, as the Windows player
// ignores a broken one: the page fetches its release as a page without one
// does, and the line under the frame says that the packed one is damaged.
//
// Threads: the program's one thread, a worker's or the page's own
// (platform/web/program_side.js).
#pragma once

constexpr char PAGE_RELEASE_ID[] = "readme-intro-release";
constexpr char PAGE_FONTS_ID[] = "readme-intro-fonts";

// Called by the web entry before the program starts. When the page carries
// a payload that checks out, writes its files into folder (made if need be,
// its parent being there) and returns true. Returns false, having written
// nothing, when the page carries none, or a damaged one, which it then names
// on the page's notice line.
bool UnpackPageRelease(const char* folder);

// Called by the web entry before the program starts: writes the font files
// the page carries into folder (made if need be, its parent being there).
// Writes nothing when the page carries no fonts, and when their element does
// not check out, which it then names on the page's notice line.
void UnpackPageFonts(const char* folder);
