// Which font file a LOGFONTA asks for: by fontconfig on Linux
// (linux/font_match_fontconfig.cpp), among the page's own fonts in a browser
// (web/font_match_bundled.cpp). One thread.
#pragma once

#include <string>

#include <windows.h>

struct FontFile {
    std::string path;       // empty when there is no font at all
    int index = 0;          // face within the file
    bool embolden = false;  // bold asked for, and the file has no bold of its own
    double shear = 0.0;     // x += shear * y: italic asked for, and the file has none
};

// Starts loading what matching reads (fontconfig's configuration) on a thread
// of its own, so that it overlaps whatever the process does before its first
// font; the first match waits for it. Optional; call once, before any match.
void PrepareFontMatching();

// The best match for the face name, weight, italic flag and (for an empty
// face name) the pitch and family. Results are remembered; fontconfig is
// started on first use and shut down at exit.
FontFile MatchFontFile(const LOGFONTA& lf);
