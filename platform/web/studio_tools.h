// The studio's side of the release's tools (platform/release/), for the
// studio page's script (platform/web/studio_side.js): the check's report and
// the packed players of the release the studio holds, and its readme as the
// editor holds it. Each is an export the script calls between the program's
// frames, on the program's thread; what one returns stays valid until the
// next call of the same export.
//
// The studio keeps the release it was given in STUDIO_FOLDER, under the
// release's own names, and the players it packs into in PLAYERS_FOLDER.
#pragma once

constexpr char STUDIO_FOLDER[] = "/studio";
constexpr char PLAYERS_FOLDER[] = "/players";

// Where the packer looks for its players in the studio: the folder the
// studio writes them into. Called once, before any export.
void UseStudioPlayers();
