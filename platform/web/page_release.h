// A release carried inside the page itself, so that a group can give its
// release away as one html file that plays from any server and straight from
// disk (file://, where a page can fetch nothing).
//
// The player, build-web/player/readme-intro-player.html, is the site's page
// with the program, its wasm and its fonts inlined. It holds PAGE_RELEASE_MARKER
// exactly once, on a line of its own. A packer replaces that marker with
//
//   PAGE_RELEASE_OPEN {"pelgar2.txt":"...","artwork.png":"...","chiptune2.it":"..."} PAGE_RELEASE_CLOSE
//
// (no spaces around the JSON needed): one JSON object whose keys are the
// release's file names and whose values are the files' bytes in standard
// base64 (A-Z a-z 0-9 + /, padded with = to a multiple of four, no line
// breaks). Any subset of the three files; a missing one is simply absent,
// and its part stays empty. Other keys are ignored. Base64 holds no '<', so
// the element cannot end early. Nothing else of the player changes.
//
// When the element is there, the page plays that release and fetches
// nothing (?release= is ignored); when it is not (the plain player, or the
// site's index.html), the release is fetched as ever. A value that is not a
// string of standard base64 leaves its file out, and an element that is not
// a JSON object leaves all three out: their parts stay empty, the
// presentation runs, and the line under the frame says what could not be
// read.
//
// Threads: the page's one thread.
#pragma once

constexpr char PAGE_RELEASE_MARKER[] = "<!-- readme-intro release -->";
constexpr char PAGE_RELEASE_ID[] = "readme-intro-release";
constexpr char PAGE_RELEASE_OPEN[] = "<script type=\"application/json\" id=\"readme-intro-release\">";
constexpr char PAGE_RELEASE_CLOSE[] = "</script>";

// Called by the web entry before the program starts. When the page carries a
// release, writes the files of it that can be read into folder (made if
// need be), shows what could not be read on the page's notice line, and
// returns true; returns false, having done nothing, when it carries none.
bool UnpackPageRelease(const char* folder);
