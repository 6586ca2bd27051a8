// The browser page the web build runs in (index.html, studio.html): the calls
// between the platform and the page's script that are not the window's, the
// display's or the sound's own. What pages that embed the intro read is
// window.readmeIntro: state, page (the readme's page shown, which the
// browser page reads off the indicator the frame shows) and
// audioFramesPlayed.
//
// Threads: the program's one thread, a worker's or the browser page's own
// (platform/web/program_side.js).
#pragma once

#include <string>
#include <vector>

#include "gdi/drawn_text.h"

// Tells the browser page, before anything else, what it knows of the
// program: the size of its frame, the key codes of Left and Right, which the
// browser page's touches turn the readme's pages with, and the names of the
// release's files.
void TellProgramFacts(const std::vector<std::string>& releaseFiles);

// One of "loading", "running" or "ended", as window.readmeIntro.state.
void SetPresentationState(const char* state);

// The strings a frame shows and where, for the browser page's text layer:
// sent when they differ from the last sent.
void ShowFrameText(const std::vector<DrawnText>& text);

// Adds text to the line for the viewer under the frame, after what it says
// already, so that a later notice does not hide an earlier one.
void ShowNotice(const std::string& text);

// The value of a parameter of the browser page's address (?name=value),
// decoded; false when it is not there.
bool AddressParameter(const char* name, std::string* value);
