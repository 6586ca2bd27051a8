/*
 * Reports on the release's background picture: its format, how it fits the artwork surface and how
 * much of it is see-through. The header's facts are given even when the picture does not decode,
 * but placement and transparency are checked only for one that does. Sizes are compared with
 * ARTWORK_W and ARTWORK_H, and the picture is never scaled to them.
 */
#include <algorithm>

#include "check_section.h"
#include "check_words.h"
#include "release_names.h"
#include "surfaces.h"
#include "vorgfx/png_decode.h"

namespace {

namespace fs = std::filesystem;

const char* ColourWords(PngColour colour)
{
    // There is no default, so a compiler that checks enum switches can point out a missing colour
    // type. ColourJson needs the same additions.
    switch (colour) {
    case PngColour::Gray:
        return "grey";
    case PngColour::GrayAlpha:
        return "grey with alpha";
    case PngColour::Palette:
        return "palette";
    case PngColour::Rgb:
        return "RGB";
    case PngColour::RgbAlpha:
        return "RGB with alpha";
    }
    return "";
}

// These strings are values in the JSON report, kept apart from the wording of ColourWords so that
// one can change without the other.
const char* ColourJson(PngColour colour)
{
    switch (colour) {
    case PngColour::Gray:
        return "gray";
    case PngColour::GrayAlpha:
        return "gray-alpha";
    case PngColour::Palette:
        return "palette";
    case PngColour::Rgb:
        return "rgb";
    case PngColour::RgbAlpha:
        return "rgb-alpha";
    }
    return "";
}

// What LoadPNG does with a picture of this size: the top-left part that fits
// the picture's surface, black where it does not reach.
void CheckPlacement(const PngHeader& header, Section& section)
{
    // For each direction at most one of cut and black is above zero. A picture 10 columns wider
    // and 5 rows shorter than the surface has cutColumns 10 and blackRows 5.
    const int cutColumns = std::max(0, header.width - ARTWORK_W);
    const int cutRows = std::max(0, header.height - ARTWORK_H);
    const int blackColumns = std::max(0, ARTWORK_W - header.width);
    const int blackRows = std::max(0, ARTWORK_H - header.height);
    // A picture that is both cut and short of the surface counts as "cut"; the note below still
    // tells both.
    const char* shown = cutColumns + cutRows > 0 ? "cut" : blackColumns + blackRows > 0 ? "placed" : "whole";
    section.json["shown"] = shown;
    if (std::string(shown) == "whole") {
        section.facts.push_back("shown whole");
        return;
    }
    std::vector<std::string> parts;
    if (cutColumns > 0)
        parts.push_back(Plural(static_cast<std::size_t>(cutColumns), "column", "columns") + " at the right");
    if (cutRows > 0)
        parts.push_back(Plural(static_cast<std::size_t>(cutRows), "row", "rows") + " at the bottom");
    std::vector<std::string> black;
    if (blackColumns > 0)
        black.push_back("the " + Plural(static_cast<std::size_t>(blackColumns), "column", "columns") + " right of it");
    if (blackRows > 0)
        black.push_back("the " + Plural(static_cast<std::size_t>(blackRows), "row", "rows") + " below it");
    const std::string frame = std::to_string(ARTWORK_W) + " x " + std::to_string(ARTWORK_H) + " frame";
    std::string text = "it is not scaled to the " + frame + ": it sits at the top left";
    // The singular verb is used only when a single row or column is cut in all.
    if (!parts.empty())
        text += ", and " + InWords(parts) + (parts.size() == 1 && cutColumns + cutRows == 1 ? " is" : " are") + " cut";
    if (!black.empty())
        text += ", and " + InWords(black) + " stay black";
    section.Note(text);
}

}  // namespace

Section CheckPicture(const fs::path& folder)
{
    Section section(ARTWORK_FILE);
    const fs::path path = folder / ARTWORK_FILE;
    if (!Readable(path, section, "the background is black"))
        return section;

    DecodedPicture picture;
    PngHeader header;
    std::string why;
    const bool decodes = InspectPng(path.c_str(), ARTWORK_W, ARTWORK_H, picture, &header, &why);
    section.json["decodes"] = decodes;
    // A width above zero is taken as the sign that the header was read, whether or not the rest
    // decodes.
    if (header.width > 0) {
        // A transparent colour or palette entry makes pixels see-through without an alpha channel,
        // so the chunk counts as well.
        const bool alpha =
            header.colour == PngColour::GrayAlpha || header.colour == PngColour::RgbAlpha || header.transparencyChunk;
        section.json["width"] = header.width;
        section.json["height"] = header.height;
        section.json["bit_depth"] = header.bitDepth;
        section.json["colour_type"] = ColourJson(header.colour);
        section.json["interlaced"] = header.interlaced;
        section.json["alpha"] = alpha;
        section.summary = std::to_string(header.width) + " x " + std::to_string(header.height) + ", " +
                          ColourWords(header.colour) + (header.transparencyChunk ? " and a transparent colour" : "") +
                          ", " + std::to_string(header.bitDepth) + (header.bitDepth == 1 ? " bit" : " bits") +
                          (header.colour == PngColour::Palette ? " an index" : " a channel") +
                          (header.interlaced ? ", interlaced" : "");
    }
    if (!decodes) {
        section.json["error"] = why;
        if (section.summary.empty())
            section.summary = "not a picture that decodes";
        section.Problem(section.file + " does not decode (" + why + "): the background is black");
        return section;
    }
    CheckPlacement(header, section);

    std::size_t translucent = 0;
    // Four bytes a pixel with alpha last: indexes 3, 7, 11 and so on. Each comparison adds 0 or 1.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
        translucent += picture.rgba[i] < 255;
    section.json["translucent_pixels"] = translucent;
    if (translucent > 0)
        section.Note(Plural(translucent, "pixel", "pixels") + " of the " +
                     Grouped(static_cast<std::size_t>(picture.width) * picture.height) +
                     " shown are transparent or partly so: they are drawn over black");
    return section;
}
