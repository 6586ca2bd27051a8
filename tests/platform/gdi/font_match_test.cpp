/*
 * Checks which font file a requested face, weight and slant ends up with. The tests make a font,
 * ask FontFileForTesting for its path and delete the font again. Only the last part of the path is
 * compared, since the folder can differ between systems.
 */
#include <string>

#include <gtest/gtest.h>

#include <testing/gdi_fonts.h>

#include "gdi_fixture.h"

namespace {

std::string FileName(const std::string& path)
{
    // With no slash, npos + 1 wraps round to 0 and the whole string comes back.
    return path.substr(path.find_last_of('/') + 1);
}

struct MatchCase {
    FontRequest font;
    const char* file;
};

// The faces the program asks for, as this system's fontconfig maps them
// (fonts-dejavu-core, fonts-dejavu-extra for the oblique, and fonts-liberation2).
TEST(GdiFontMatch, WindowsFacesFindTheirMetricStandIns)
{
    const MatchCase cases[] = {
        {{"Verdana"}, "DejaVuSans.ttf"},
        {{"Verdana", -13, FW_BOLD}, "DejaVuSans-Bold.ttf"},
        {{"Verdana", -13, FW_NORMAL, 1}, "DejaVuSans-Oblique.ttf"},
        {{"Courier New", -11}, "LiberationMono-Regular.ttf"},
        {{"Courier New", -11, FW_BOLD}, "LiberationMono-Bold.ttf"},
        {{"Times New Roman", -16}, "LiberationSerif-Regular.ttf"},
        {{"Times New Roman", -16, FW_BOLD, 1}, "LiberationSerif-BoldItalic.ttf"},
        {{"verdana"}, "DejaVuSans.ttf"},
    };
    for (const MatchCase& c : cases) {
        HFONT font = MakeFont(c.font);
        EXPECT_EQ(FileName(FontFileForTesting(font)), c.file)
            << c.font.face << " weight " << c.font.weight << " italic " << int(c.font.italic);
        DeleteObject(font);
    }
}

TEST(GdiFontMatch, AnyFaceNameGivesAFontFile)
{
    // An unknown name, an empty one and bytes above 0x7F must each still give some file; only the
    // null handle below gives an empty path.
    const char* faces[] = {"No Such Face Anywhere", "", "\xE9\x81\xFF"};
    for (const char* face : faces) {
        HFONT font = MakeFont({face});
        EXPECT_FALSE(FontFileForTesting(font).empty()) << face;
        DeleteObject(font);
    }
    EXPECT_EQ(FontFileForTesting(nullptr), "");
}

TEST(GdiFontMatch, FaceNameIsReadNoFurtherThanItsField)
{
    LOGFONTA lf = {};
    lf.lfHeight = -13;
    // This leaves no terminating zero in the field, so code that looked for one would read past
    // the end of the structure.
    for (char& c : lf.lfFaceName)
        c = 'V';
    HFONT font = CreateFontIndirectA(&lf);
    EXPECT_FALSE(FontFileForTesting(font).empty());
    DeleteObject(font);
}

}  // namespace
