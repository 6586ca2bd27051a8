// Linux's font matching: the faces the program asks for, as this system's
// fontconfig maps them (fonts-dejavu-core, fonts-dejavu-extra for the
// oblique, and fonts-liberation2).
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <windows.h>

#include "gdi/font_match.h"

namespace {

// Builds font requests and checks which font file the matcher picks for them. Font fills in a
// zeroed LOGFONTA, MatchFontFile turns it into a path, and FileName cuts off the folders so that
// the table holds wherever the fonts are installed. The table pins exact files, while the tests on
// odd names only ask that some path comes back.
LOGFONTA Font(const char* face, LONG height = -13, LONG weight = FW_NORMAL, BYTE italic = 0)
{
    LOGFONTA lf = {};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// With no slash in the path, npos + 1 wraps to 0 and the whole string comes back.
std::string FileName(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

TEST(FontMatch, WindowsFacesFindTheirMetricStandIns)
{
    struct Case {
        LOGFONTA font;
        const char* file;
    };
    const Case cases[] = {
        {Font("Verdana"), "DejaVuSans.ttf"},
        {Font("Verdana", -13, FW_BOLD), "DejaVuSans-Bold.ttf"},
        {Font("Verdana", -13, FW_NORMAL, 1), "DejaVuSans-Oblique.ttf"},
        {Font("Courier New", -11), "LiberationMono-Regular.ttf"},
        {Font("Courier New", -11, FW_BOLD), "LiberationMono-Bold.ttf"},
        {Font("Times New Roman", -16), "LiberationSerif-Regular.ttf"},
        {Font("Times New Roman", -16, FW_BOLD, 1), "LiberationSerif-BoldItalic.ttf"},
        {Font("verdana"), "DejaVuSans.ttf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileName(MatchFontFile(c.font).path), c.file)
            << c.font.lfFaceName << " weight " << c.font.lfWeight << " italic " << int(c.font.lfItalic);
}

TEST(FontMatch, AnyFaceNameGivesAFontFile)
{
    for (const char* face : {"No Such Face Anywhere", "", "\xE9\x81\xFF"})
        EXPECT_FALSE(MatchFontFile(Font(face)).path.empty()) << face;
}

TEST(FontMatch, FaceNameIsReadNoFurtherThanItsField)
{
    // Fills the field to its last byte, so no terminating zero is left and the reader has to stop
    // at the field's size.
    LOGFONTA lf = Font("");
    for (char& c : lf.lfFaceName)
        c = 'V';
    EXPECT_FALSE(MatchFontFile(lf).path.empty());
}

}  // namespace
