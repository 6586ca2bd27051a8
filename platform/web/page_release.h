// A release carried inside the page itself, so that a group can give its
// release away as one html file that plays from any server and straight from
// disk (file://, where a page can fetch nothing).
//
// The player, build-web/player/readme-intro-player.html, is the site's page
// with the program, its wasm and its fonts inlined. readme-intro --pack puts
// into it, in place of its marker line, one element whose id is
// PAGE_RELEASE_ID and whose text is the payload a packed Windows player
// carries, in base64 (pack/payload.h, the format's reference).
//
// When the element is there and its payload checks out, the page plays that
// release and fetches nothing (?release= is ignored). A payload that does
// not check out is ignored as a whole, as the Windows player ignores a
// broken one: the page fetches its release as a page without one does, and
// the line under the frame says that the packed one is damaged.
//
// Threads: the page's one thread.
#pragma once

constexpr char PAGE_RELEASE_ID[] = "readme-intro-release";

// Called by the web entry before the program starts. When the page carries
// a payload that checks out, writes its files into folder (made if need be,
// its parent being there) and returns true. Returns false, having written
// nothing, when the page carries none, or a damaged one, which it then names
// on the page's notice line.
bool UnpackPageRelease(const char* folder);
