// The page the web build runs in (index.html): the calls between the platform
// and the page's script that are not the window's, the display's or the
// sound's own. What embedding pages read is window.readmeIntro: state,
// page and audioFramesPlayed.
//
// Threads: the program's one thread, a worker's or the page's own
// (platform/web/program_side.js).
#pragma once

#include <string>

// One of "loading", "running" or "ended", as window.readmeIntro.state.
void SetPageState(const char* state);

// window.readmeIntro.page, 1 to 3.
void SetPageNumber(int page);

// Adds text to the line for the viewer under the frame, after what it says
// already, so that a later notice does not hide an earlier one.
void SetPageNotice(const std::string& text);

// The value of a parameter of the page's address (?name=value), decoded;
// false when it is not there.
bool PageParameter(const char* name, std::string* value);

// Has callback run after each frame the page shows, from now on.
void OnEachFrame(void (*callback)());

// Called by the page's back end once a frame is shown.
void PageFrameShown();
