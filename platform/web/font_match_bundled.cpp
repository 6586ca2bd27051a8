// Font matching where the program carries its own fonts (the web build): two
// faces, the ones the desktop's fontconfig gives for the faces the program
// asks for, so that its text is drawn from the same files. Any other face
// gets the proportional one, or the fixed-pitch one when it asks for a fixed
// pitch.
#include "gdi/font_match.h"

#include <cstring>
#include <strings.h>

namespace {

const char* const SANS_FILE = "/fonts/DejaVuSans.ttf";
const char* const MONO_FILE = "/fonts/LiberationMono-Regular.ttf";

const struct {
    const char* face;
    const char* file;
} FACES[] = {
    {"Verdana", SANS_FILE},
    {"DejaVu Sans", SANS_FILE},
    {"Courier New", MONO_FILE},
    {"Liberation Mono", MONO_FILE},
};

// As fontconfig's synthetic styles: emboldened from bold up, slanted by a
// fifth for italic, since both files are upright regular faces.
constexpr int EMBOLDEN_FROM_WEIGHT = FW_BOLD;
constexpr double ITALIC_SHEAR = 0.2;

}  // namespace

FontFile MatchFontFile(const LOGFONTA& lf)
{
    FontFile file;
    file.path = (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH ? MONO_FILE : SANS_FILE;
    const std::size_t length = strnlen(lf.lfFaceName, LF_FACESIZE);
    for (const auto& known : FACES)
        if (std::strlen(known.face) == length && strncasecmp(known.face, lf.lfFaceName, length) == 0)
            file.path = known.file;
    file.embolden = lf.lfWeight >= EMBOLDEN_FROM_WEIGHT;
    file.shear = lf.lfItalic ? ITALIC_SHEAR : 0.0;
    return file;
}
