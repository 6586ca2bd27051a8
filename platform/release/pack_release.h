// readme-intro --pack OUT [RELEASE_DIR]: the release's files put into a
// player that shows them wherever it is started, so that a group gives its
// readme away without a compiler: OUT.exe, the Windows player, or OUT.html,
// the web player page, each carrying the files as one payload
// (pack/payload.h). The page's fonts are cut to what its readme can show
// (player_fonts.h).
//
// The players come with the program: installed under
// share/readme-intro/players/ beside bin/, or in the source tree's
// build-windows/ and build-web/player/. READMEINTRO_PLAYERS, when set, names
// the one folder to take them from instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pack/payload.h"

enum class PackKind { Exe, Page };

// What OUT's extension asks for (.exe or .html, any case); false for
// anything else.
bool PackKindOf(const std::string& out, PackKind* kind);

// Packs the release in folder ("" for the current one) into out. Each file
// the release lacks is left out with one line on stderr. Returns the exit
// code: 0 when out is written (one line on stdout says what it holds), 1
// with the reason on stderr, and no out left behind, when the folder does
// not exist, holds none of the files, the player is missing, the web
// player's fonts cannot be cut or out cannot be written.
int PackRelease(const std::string& out, PackKind kind, const std::string& folder);

// The player of kind with files put in it: the bytes PackRelease writes.
// false, with the reason in *problem, when the files are more than a player
// takes, the player is missing or cannot be read, or the page player has no
// place for them.
bool PackedPlayer(PackKind kind, const std::vector<PackedFile>& files, std::vector<std::uint8_t>* packed,
                  std::string* problem);
