// Font matching on Linux: the system's fonts, as fontconfig maps the faces a
// program asks for.
#include "gdi/font_match.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <map>
#include <tuple>

#include "gdi/codepage.h"
#include "music/head_start.h"

namespace {

// Reading fontconfig's configuration files takes several milliseconds.
HeadStart g_loader;

// Started with the first match, after the loader if there is one; FcFini at
// exit keeps leak checkers quiet.
struct Fontconfig {
    bool ready = (g_loader.Wait(), FcInit() == FcTrue);
    ~Fontconfig()
    {
        if (ready)
            FcFini();
    }
};

// An empty face name asks for the generic family of lfPitchAndFamily.
const char* GenericFamily(BYTE pitchAndFamily)
{
    if ((pitchAndFamily & 0x03) == FIXED_PITCH)
        return "monospace";
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN:
        return "serif";
    case FF_SWISS:
        return "sans-serif";
    case FF_MODERN:
        return "monospace";
    default:
        return nullptr;
    }
}

FontFile Match(const std::string& family, int weight, bool italic)
{
    FontFile file;
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file.path = reinterpret_cast<const char*>(path);
        FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
        FcBool embolden = FcFalse;
        if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch)
            file.embolden = embolden == FcTrue;
        FcMatrix* matrix = nullptr;
        if (FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch)
            file.shear = matrix->xy;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

void PrepareFontMatching()
{
    g_loader.Start([] { FcInit(); });
}

FontFile MatchFontFile(const LOGFONTA& lf)
{
    static Fontconfig fontconfig;
    if (!fontconfig.ready)
        return {};

    std::string family = AnsiToUtf8(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    if (family.empty()) {
        if (const char* generic = GenericFamily(lf.lfPitchAndFamily))
            family = generic;
    }
    // fontconfig's weight scale takes OpenType weights from 1 to 1000.
    const int weight = lf.lfWeight <= 0 ? FW_NORMAL : (lf.lfWeight > 1000 ? 1000 : lf.lfWeight);
    const bool italic = lf.lfItalic != 0;

    // A program asks for a handful of faces; the bound only stops a runaway.
    static std::map<std::tuple<std::string, int, bool>, FontFile> s_matches;
    const auto key = std::make_tuple(family, weight, italic);
    auto found = s_matches.find(key);
    if (found != s_matches.end())
        return found->second;
    if (s_matches.size() >= 64)
        s_matches.clear();
    FontFile file = Match(family, weight, italic);
    s_matches.emplace(key, file);
    return file;
}
