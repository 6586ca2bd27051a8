/*
 * Examines a release folder for what a viewer would miss or see differently, and reports it as
 * text, as JSON or as a list of lines. The checks of the readme, the picture, the module and the
 * packing each fill a Section with a summary, facts, findings and JSON; the report is printed once
 * they are all done. Readable comes first in the three file checks and ends them early when there
 * is nothing to open. A finding is a problem or a note, and of the two only problems make
 * CheckRelease return 1.
 */
#include "release_check.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "demo.h"
#include "files/release_names.h"
#include "gdi/codepage.h"
#include "gdi/measuring_context.h"
#include "gdi/text_encoding.h"
#include "music/song_facts.h"
#include "pack_release.h"
#include "pages.h"
#include "surfaces.h"
#include "readme_text.h"
#include "vorgfx/png_decode.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The encoding is guessed from this much of the readme at most; lines are
// read to its end however long it is.
constexpr std::size_t MOST_READ = 16u << 20;

// Numbers in a line of text are listed up to this many.
constexpr std::size_t MOST_LISTED = 8;

struct Finding {
    bool problem = false;
    std::string text;
};

// What is found of one file: a line saying what it is, lines of facts, and
// the problems and notes; the same in JSON.
struct Section {
    std::string file;
    // The summary and the facts appear in the text report alone, so each check also sets JSON keys
    // for what they say.
    std::string summary;
    std::vector<std::string> facts;
    std::vector<Finding> findings;
    // An ordered object: keys are printed in the order in which the checks set them.
    Json json = Json::object();

    // A file's section, or (isFile false) one on the whole release.
    explicit Section(const char* name, bool isFile = true) : file(name)
    {
        if (isFile)
            json["file"] = name;
    }
    void Problem(const std::string& text) { findings.push_back({true, text}); }
    void Note(const std::string& text) { findings.push_back({false, text}); }

    // The JSON with the problems and the notes last.
    Json Finished() const
    {
        // Works on a copy, so it can be called on a const Section. Both lists are created first
        // and are there, empty, even when nothing was found.
        Json whole = json;
        whole["problems"] = Json::array();
        whole["notes"] = Json::array();
        for (const Finding& finding : findings)
            whole[finding.problem ? "problems" : "notes"].push_back(finding.text);
        return whole;
    }
};

// 2649 as "2,649".
std::string Grouped(std::uintmax_t n)
{
    // Works from the right, so the places still to come do not shift: 1234567 gets a comma at 4,
    // then at 1, and becomes 1,234,567. Three digits or fewer stay as they are.
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

// 83.2 s as "1:23.2".
std::string Minutes(double seconds)
{
    // Rounds to tenths before splitting, so the carry reaches the minutes: 59.96 s is 600 tenths
    // and prints as 1:00.0, not 0:60.0. A negative length counts as 0.
    const long tenths = std::lround(std::max(0.0, seconds) * 10);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

std::string Hex(unsigned char byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// "U+20AC".
std::string CodePointName(char32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// "U+20AC in Windows-1252", or that it has none there.
std::string CharacterOf(unsigned char byte)
{
    char32_t codePoint = 0;
    if (!AnsiCodePoint(byte, &codePoint))
        return "no character in Windows-1252";
    return CodePointName(codePoint) + " in Windows-1252";
}

std::string Plural(std::size_t n, const char* one, const char* many)
{
    return Grouped(n) + " " + (n == 1 ? one : many);
}

// "once", "twice", "3 times".
std::string Times(std::size_t n)
{
    return n == 1 ? "once" : n == 2 ? "twice" : Grouped(n) + " times";
}

// "line 3", "lines 3, 5 and 9"; past MOST_LISTED, "and 12 more" at the end.
std::string Lines(const std::vector<int>& lines)
{
    std::vector<std::string> words;
    for (std::size_t i = 0; i < lines.size() && i < MOST_LISTED; ++i)
        words.push_back(std::to_string(lines[i]));
    if (lines.size() > MOST_LISTED)
        words.push_back(Grouped(lines.size() - MOST_LISTED) + " more");
    // Chosen by the number of lines, not of words. The callers pass lists with at least one line,
    // as a list comes into being with its first entry.
    return (lines.size() == 1 ? "line " : "lines ") + InWords(words);
}

// Whether the file is there and can be opened; else the problem is said,
// with what the viewer gets instead.
bool Readable(const fs::path& path, Section& section, const char* instead)
{
    std::error_code ec;
    // Taken once and asked several times, so the answers agree; the error_code form does not
    // throw.
    const fs::file_status status = fs::status(path, ec);
    section.json["found"] = fs::exists(status);
    // Set to false first, so the early returns below leave it right.
    section.json["readable"] = false;
    if (!fs::exists(status)) {
        section.summary = "missing";
        section.Problem(section.file + " is missing: " + instead);
        return false;
    }
    // A device or a pipe could be read for ever.
    if (!fs::is_regular_file(status)) {
        section.summary = "not a file";
        section.Problem(section.file + " is not a plain file: " + instead);
        return false;
    }
    // Opened just to see whether it can be; the stream closes on return and the checks open the
    // file again themselves.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        section.summary = "unreadable";
        section.Problem(section.file + " cannot be read (" + std::strerror(errno) + "): " + instead);
        return false;
    }
    section.json["readable"] = true;
    return true;
}

// Holds nothing a viewer would see: spaces and control bytes.
bool Blank(const std::string& text)
{
    // The cast matters where char is signed: a byte such as 0xE9 would be negative and pass for a
    // space. An empty text is blank.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

bool IsControl(unsigned char byte)
{
    // Bytes from 0x80 up are not counted as control bytes here.
    return byte < 0x20 || byte == 0x7F;
}

// n control bytes of one value, in words: "a tab", "3 tabs".
std::string ControlBytes(unsigned char byte, std::size_t n)
{
    switch (byte) {
    case 0x09:
        return Plural(n, "tab", "tabs");
    case 0x0C:
        return Plural(n, "form feed", "form feeds");
    case 0x0D:
        return Plural(n, "lone carriage return", "lone carriage returns");
    case 0x1B:
        return Plural(n, "escape byte", "escape bytes");
    default:
        // The value follows, since the words alone do not tell which byte it is: "2 control bytes
        // 0x01".
        return Plural(n, "control byte", "control bytes") + " " + Hex(byte);
    }
}

struct EncodingWords {
    const char* json;
    const char* words;
};

EncodingWords WordsFor(TextEncoding encoding)
{
    // There is no default case, so a compiler can warn about an encoding added without its words.
    switch (encoding) {
    case TextEncoding::Ascii:
        return {"ascii", "ASCII text"};
    case TextEncoding::Windows1252:
        return {"windows-1252", "Windows-1252 text"};
    case TextEncoding::Utf8:
        return {"utf-8", "UTF-8 text"};
    case TextEncoding::Cp437Art:
        return {"cp437-art", "text that looks like DOS code page 437 art"};
    }
    return {"", ""};
}

// Gives the first MOST_READ bytes at most, but the size of the whole file, which CheckCtrlZ needs
// to count what lies beyond the part read.
std::string ReadPart(const fs::path& path, std::uintmax_t* size)
{
    std::error_code ec;
    *size = fs::file_size(path, ec);
    // On an error file_size gives the largest value of its type, which would otherwise be reported
    // as the size.
    if (ec)
        *size = 0;
    std::ifstream file(path, std::ios::binary);
    std::string bytes(MOST_READ, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The buffer starts at its full size and is cut to what was read; a file that did not open
    // leaves it empty.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return bytes;
}

// The bytes of a kind a line of the pages holds: each byte value with the
// lines it stands on, a line once for each time.
using BytesOnLines = std::map<unsigned char, std::vector<int>>;

// Lines in order, each once.
std::vector<int> Once(std::vector<int> lines)
{
    // unique drops repeats that stand side by side, which is enough as lines are added in rising
    // order: 3, 3, 5 becomes 3, 5. The argument is a copy, so the caller keeps the repeats.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

Json BytesJson(const BytesOnLines& bytes)
{
    Json list = Json::array();
    for (const auto& [byte, lines] : bytes)
        list.push_back({{"byte", byte}, {"count", lines.size()}, {"lines", Once(lines)}});
    return list;
}

// The characters of a UTF-8 readme's lines, as BytesOnLines the bytes.
using CharactersOnLines = std::map<char32_t, std::vector<int>>;

Json CharactersJson(const CharactersOnLines& characters)
{
    Json list = Json::array();
    for (const auto& [character, lines] : characters)
        list.push_back({{"character", character}, {"count", lines.size()}, {"lines", Once(lines)}});
    return list;
}

// The units of a wide line without a glyph (GetGlyphIndicesW marks both
// units of a pair) as characters: control characters with the control
// bytes, the rest by themselves. A lone surrogate has no character, and is
// said as its unit.
void SortWideWithoutGlyph(const WideString& text, const std::vector<int>& units, int line, BytesOnLines* boxedControl,
                          CharactersOnLines* characters)
{
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto at = static_cast<std::size_t>(units[i]);
        char32_t c = text[at];
        // The two halves of a pair give one character: 0xD83D and 0xDE00 make 0x10000 + 0xF400 +
        // 0x200 = U+1F600. The bound check lets a high half at the end of the line stand as
        // itself.
        if (c >= 0xD800 && c < 0xDC00 && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[at + 1] - 0xDC00u);
            // Steps over the second half when it is the next unit listed, so the pair is counted
            // once.
            i += i + 1 < units.size() && static_cast<std::size_t>(units[i + 1]) == at + 1;
        }
        // The range is tested before the cast, which would cut U+0109 down to 0x09 and make it a
        // tab.
        if (c < 0x80 && IsControl(static_cast<unsigned char>(c)))
            (*boxedControl)[static_cast<unsigned char>(c)].push_back(line);
        else
            (*characters)[c].push_back(line);
    }
}

EncodingGuess CheckEncoding(const std::string& bytes, Section& section)
{
    const EncodingGuess guess = GuessEncoding(bytes.data(), bytes.size(), ReadsAsUtf8(bytes));
    section.json["encoding"] = WordsFor(guess.encoding).json;
    section.json["byte_order_mark"] = guess.byteOrderMark;
    if (guess.encoding == TextEncoding::Utf8) {
        section.facts.push_back("read as UTF-8 (" + Plural(guess.multiByteCharacters, "character", "characters") +
                                " of more than one byte" + (guess.byteOrderMark ? ", and a byte-order mark" : "") +
                                "), and drawn character for character");
    } else if (guess.encoding == TextEncoding::Cp437Art) {
        section.Note("it looks like DOS code page 437 art: its " + Grouped(guess.boxDrawingBytes) +
                     " box-drawing and block bytes (0xB0 to 0xDF) show as Windows-1252 letters and signs, not as "
                     "lines and blocks");
    }
    return guess;
}

// Text after a Ctrl-Z is never read, as in a Windows text-mode stream. bytes
// is the first part of a file of size bytes.
void CheckCtrlZ(const std::string& bytes, std::uintmax_t size, int shownLines, Section& section)
{
    const std::size_t at = bytes.find('\x1A');
    std::uintmax_t after = 0;
    // Blanks alone after the Ctrl-Z are no loss. If the file goes on beyond the part read, the
    // rest is unseen and counted as text.
    if (at != std::string::npos && (!Blank(bytes.substr(at + 1)) || size > bytes.size())) {
        const auto line = 1 + std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        // Counted from the whole size: in a file of 100 bytes with the Ctrl-Z at offset 39, 60
        // bytes follow.
        after = size - at - 1;
        // Past the last shown line the text would not appear anyway, so this is no problem; the
        // JSON still gives the count.
        if (line <= shownLines)
            section.Problem("a Ctrl-Z (0x1A) on line " + std::to_string(line) + " ends the text: the " +
                            Plural(after, "byte", "bytes") + " after it are not shown");
    }
    section.json["bytes_after_ctrl_z"] = after;
}

Section CheckReadme(const fs::path& folder)
{
    Section section(README_FILE);
    const fs::path path = folder / README_FILE;
    if (!Readable(path, section, "the pages are empty"))
        return section;

    std::uintmax_t size = 0;
    const std::string bytes = ReadPart(path, &size);
    section.json["bytes"] = size;
    const EncodingGuess guess = CheckEncoding(bytes, section);

    const int shownLines = PAGE_COUNT * LINES_PER_PAGE;
    // Lines start at PAGE_LINE_X, so the room is less than TEXT_W by that much.
    const int room = TEXT_W - PAGE_LINE_X;
    MeasuringContext context;
    ReadmeFile file(path.c_str());
    ReadmeLine readmeLine;
    const std::string& line = readmeLine.bytes;
    long long lines = 0;
    int widest = 0;
    // Starts below 0, so that a first line of width 0 is still taken; it stays -1 for a file
    // without lines.
    long long widestWidth = -1;
    Json wide = Json::array();
    long long firstHidden = 0;  // the lines past the pages that hold something
    long long lastHidden = 0;
    std::size_t hiddenCount = 0;
    BytesOnLines withoutGlyph;
    CharactersOnLines charactersWithoutGlyph;
    BytesOnLines control;
    BytesOnLines boxedControl;
    // Reads to the end even past the pages, since the lines are counted and those with hidden text
    // reported.
    while (file.ReadLine(readmeLine)) {
        ++lines;
        if (lines > shownLines) {
            // A blank line past the pages is no loss and is not reported.
            if (!Blank(line)) {
                ++hiddenCount;
                firstHidden = firstHidden ? firstHidden : lines;
                lastHidden = lines;
            }
            continue;
        }
        const int number = static_cast<int>(lines);
        const PageLineLook look = LookAtPageLine(context.Handle(), readmeLine);
        // look.right is a position in the text area, compared with TEXT_W below, so the line's
        // start is taken off to get its width.
        const long long width = look.right - PAGE_LINE_X;
        if (width > widestWidth) {
            widestWidth = width;
            widest = number;
        }
        if (look.right > TEXT_W) {
            const long long cut = look.right - TEXT_W;
            wide.push_back({{"line", number}, {"width", width}, {"cut", cut}});
            section.Problem("line " + std::to_string(number) + " is cut by " +
                            Plural(static_cast<std::size_t>(cut), "pixel", "pixels") + ": it is " +
                            Grouped(static_cast<std::uintmax_t>(width)) + " pixels wide, and a line has " +
                            std::to_string(room));
        }
        // In a wide line withoutGlyph holds positions in the UTF-16 text, otherwise offsets into
        // the bytes.
        if (readmeLine.wide) {
            SortWideWithoutGlyph(readmeLine.text, look.withoutGlyph, number, &boxedControl, &charactersWithoutGlyph);
        } else {
            for (int at : look.withoutGlyph) {
                const auto byte = static_cast<unsigned char>(line[static_cast<std::size_t>(at)]);
                (IsControl(byte) ? boxedControl : withoutGlyph)[byte].push_back(number);
            }
        }
        // A NUL is said as a problem when it hides text.
        for (char c : line)
            if (IsControl(static_cast<unsigned char>(c)) && c != '\0')
                control[static_cast<unsigned char>(c)].push_back(number);
        // The NUL itself counts as blank, so a NUL followed by nothing but blanks hides nothing
        // and is not reported.
        const std::size_t nul = line.find('\0');
        if (nul != std::string::npos && !Blank(line.substr(nul)))
            section.Problem("line " + std::to_string(number) + " holds a NUL byte: the " +
                            Plural(line.size() - nul - 1, "byte", "bytes") + " after it are not drawn");
    }
    CheckCtrlZ(bytes, size, shownLines, section);

    section.json["lines"] = lines;
    section.json["lines_not_shown"] = hiddenCount;
    section.json["wide_lines"] = wide;
    section.json["undrawable"] = BytesJson(withoutGlyph);
    section.json["undrawable_characters"] = CharactersJson(charactersWithoutGlyph);
    section.json["control_bytes"] = BytesJson(control);
    section.summary = std::string(WordsFor(guess.encoding).words) + ", " + Plural(size, "byte", "bytes") + ", " +
                      Plural(static_cast<std::size_t>(lines), "line", "lines");
    if (widestWidth >= 0) {
        section.json["widest_line"] = {{"line", widest}, {"width", widestWidth}};
        section.facts.push_back("the widest line is line " + std::to_string(widest) + ", " +
                                Plural(static_cast<std::size_t>(widestWidth), "pixel", "pixels") +
                                " wide; a line has " + std::to_string(room));
    }
    // A single line is named by its number; more are given as a count and a range, which may also
    // take in blank lines.
    if (hiddenCount == 1)
        section.Problem("line " + std::to_string(firstHidden) + " is not shown: the " + std::to_string(PAGE_COUNT) +
                        " pages hold " + std::to_string(shownLines) + " lines");
    else if (hiddenCount > 1)
        section.Problem(Grouped(hiddenCount) + " lines with text, from line " + std::to_string(firstHidden) +
                        " to line " + std::to_string(lastHidden) + ", are not shown: the " +
                        std::to_string(PAGE_COUNT) + " pages hold " + std::to_string(shownLines) + " lines");
    // Control bytes are not in this map, so they are not reported twice; the loop over control
    // speaks for them.
    for (const auto& [byte, on] : withoutGlyph) {
        section.Note("byte " + Hex(byte) + " (" + CharacterOf(byte) + "), " + Times(on.size()) + " on " +
                     Lines(Once(on)) + ", has no glyph in the pages' font: it shows as the font's missing-glyph box");
    }
    for (const auto& [character, on] : charactersWithoutGlyph) {
        section.Note("character " + CodePointName(character) + ", " + Times(on.size()) + " on " + Lines(Once(on)) +
                     ", has no glyph in the pages' font: it shows as the font's missing-glyph box");
    }
    // boxedControl is keyed by byte, so one entry settles the wording for all lines with that
    // byte.
    for (const auto& [byte, on] : control) {
        const std::string each = on.size() == 1 ? "it" : "each";
        section.Note(ControlBytes(byte, on.size()) + " on " + Lines(Once(on)) + ": " + each +
                     (boxedControl.count(byte) > 0 ? " shows as the font's missing-glyph box"
                                                   : " is drawn as the font's glyph for it") +
                     (byte == '\t' ? ", not as space to the next tab stop" : ""));
    }
    return section;
}

const char* ColourWords(PngColour colour)
{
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

const char* ColourJson(PngColour colour)
{
    // Kept apart from ColourWords, so the report's wording can change without changing the JSON.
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
    // In each direction at most one of the cut and the black amount is above 0, and both are 0
    // when the size matches.
    const int cutColumns = std::max(0, header.width - ARTWORK_W);
    const int cutRows = std::max(0, header.height - ARTWORK_H);
    const int blackColumns = std::max(0, ARTWORK_W - header.width);
    const int blackRows = std::max(0, ARTWORK_H - header.height);
    // A picture cut one way and too small the other counts as cut; the note below tells both.
    const char* shown = cutColumns + cutRows > 0 ? "cut" : blackColumns + blackRows > 0 ? "placed" : "whole";
    section.json["shown"] = shown;
    if (std::string(shown) == "whole") {
        section.facts.push_back("shown whole");
        return;
    }
    // For 5 columns too many and 3 rows too few the note ends: "it sits at the top left, and 5
    // columns at the right are cut, and the 3 rows below it stay black".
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
    // "is" serves for one column or one row alone; one of each makes two parts and takes "are".
    if (!parts.empty())
        text += ", and " + InWords(parts) + (parts.size() == 1 && cutColumns + cutRows == 1 ? " is" : " are") + " cut";
    if (!black.empty())
        text += ", and " + InWords(black) + " stay black";
    section.Note(text);
}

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
    // The header can be filled although the picture does not decode, so its facts are given in
    // both cases.
    if (header.width > 0) {
        // Palette, grey and RGB pictures carry no alpha channel, but a transparency chunk can
        // still make parts of them transparent.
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
    // Ends here, since placement and transparency make sense only for a decoded picture.
    if (!decodes) {
        section.json["error"] = why;
        if (section.summary.empty())
            section.summary = "not a picture that decodes";
        section.Problem(section.file + " does not decode (" + why + "): the background is black");
        return section;
    }
    CheckPlacement(header, section);

    std::size_t translucent = 0;
    // Pixels are four bytes with alpha last, so the alphas stand at 3, 7, 11 and so on. The
    // comparison adds 1 for each below 255.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
        translucent += picture.rgba[i] < 255;
    section.json["translucent_pixels"] = translucent;
    if (translucent > 0)
        section.Note(Plural(translucent, "pixel", "pixels") + " of the " +
                     Grouped(static_cast<std::size_t>(picture.width) * picture.height) +
                     " shown are transparent or partly so: they are drawn over black");
    return section;
}

Section CheckModule(const fs::path& folder)
{
    Section section(MODULE_FILE);
    const fs::path path = folder / MODULE_FILE;
    if (!Readable(path, section, "there is no music"))
        return section;

    const SongFacts song = InspectSong(path.c_str());
    section.json["loads"] = song.loads;
    section.json["warnings"] = song.warnings;
    // read and loads are separate: a module that was read but does not load keeps its description,
    // and the problem is added to it.
    if (song.read) {
        section.json["format"] = song.type;
        section.json["format_name"] = song.typeName;
        section.json["title"] = song.title;
        section.json["seconds"] = std::round(song.seconds * 1000) / 1000;
        section.json["channels"] = song.channels;
        section.json["subsongs"] = song.subsongs;
        section.summary = song.typeName + " module \"" + song.title + "\", " + Minutes(song.seconds) + ", " +
                          Plural(static_cast<std::size_t>(song.channels), "channel", "channels");
    }
    if (!song.loads) {
        section.json["error"] = song.why;
        if (section.summary.empty())
            section.summary = "not a module that loads";
        section.Problem(section.file + " does not load: " + song.why + "; there is no music");
        return section;
    }
    // Order 0, row 0 is the start of the module, so a loop to there repeats all of it.
    const bool restarts = song.loopOrder == 0 && song.loopRow == 0;
    section.json["loop"] = {
        {"order", song.loopOrder}, {"row", song.loopRow}, {"seconds", std::round(song.loopSeconds * 1000) / 1000}};
    section.json["loops_to_start"] = restarts;
    section.facts.push_back(restarts ? "at its end it starts over from its beginning, and plays on in a loop"
                                     : "at its end it goes back to " + Minutes(song.loopSeconds) + " (order " +
                                           std::to_string(song.loopOrder) + ", row " + std::to_string(song.loopRow) +
                                           ") and plays on in a loop from there");
    // Judged by the type found in the module, not by the file's name, which is the same in any
    // case.
    if (song.type != "it")
        section.Note("it is a " + song.typeName + " module (" + song.type +
                     "), not Impulse Tracker, though it is named .it: it plays all the same, since the library "
                     "knows a module by its contents");
    if (song.subsongs > 1)
        section.Note("it holds " + std::to_string(song.subsongs) + " sub-songs, and " +
                     (song.allSubsongs ? "all of them are played in turn" : "only the first is played"));
    // Reached for a module that loads; when it does not, the warnings are in the JSON alone.
    for (const std::string& warning : song.warnings)
        section.Note("libopenmpt warns: " + warning);
    return section;
}

// What --pack would write: the release's files as the packer reads them, put
// into each player by the packer's own code.
Section CheckPacking(const fs::path& folder)
{
    // This section is not about one file, so no "file" key is set; the name serves as the heading
    // in the text report.
    Section section("packed", false);
    std::vector<PackedFile> files;
    std::error_code ec;
    for (const char* name : RELEASE_FILES) {
        std::ifstream file(folder / name, std::ios::binary);
        // A file that is missing or cannot be opened is left out, and the rest are still packed.
        if (!fs::is_regular_file(folder / name, ec) || !file)
            continue;
        PackedFile packed;
        packed.name = name;
        packed.data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        files.push_back(std::move(packed));
    }
    const struct {
        PackKind kind;
        const char* key;
    } kinds[] = {{PackKind::Exe, "exe"}, {PackKind::Page, "html"}};
    std::vector<std::string> sizes;
    for (const auto& kind : kinds) {
        std::vector<std::uint8_t> packed;
        // This reason stands when there are no files, as PackedPlayer is then not called.
        std::string why = "there is nothing to pack";
        if (!files.empty() && PackedPlayer(kind.kind, files, &packed, &why)) {
            section.json[kind.key] = {{"bytes", packed.size()}};
            sizes.push_back(std::string("OUT.") + kind.key + " " + Plural(packed.size(), "byte", "bytes"));
        } else {
            section.json[kind.key] = {{"bytes", nullptr}, {"error", why}};
            // A note, so a release that cannot be packed still passes the check.
            section.Note(std::string("no OUT.") + kind.key + ": " + why);
        }
    }
    // No sizes means that no player was made; the summary then tells whether there were files to
    // pack.
    section.summary = !sizes.empty() ? InWords(sizes) : files.empty() ? "nothing to pack" : "no player to pack into";
    return section;
}

std::vector<Section> CheckFiles(const std::string& folder)
{
    const fs::path from = folder.empty() ? fs::path(".") : fs::path(folder);
    std::vector<Section> sections;
    sections.push_back(CheckReadme(from));
    sections.push_back(CheckPicture(from));
    sections.push_back(CheckModule(from));
    return sections;
}

std::size_t Count(const std::vector<Section>& sections, bool problem)
{
    std::size_t n = 0;
    for (const Section& section : sections)
        for (const Finding& finding : section.findings)
            n += finding.problem == problem;
    return n;
}

void PrintText(const std::vector<Section>& sections)
{
    for (const Section& section : sections) {
        std::printf("%s: %s\n", section.file.c_str(), section.summary.c_str());
        for (const std::string& fact : section.facts)
            std::printf("  %s\n", fact.c_str());
        // Goes over the findings twice, so problems come before notes while each kind keeps the
        // order in which it was found.
        for (bool problem : {true, false})
            for (const Finding& finding : section.findings)
                if (finding.problem == problem)
                    std::printf("  %s %s\n", problem ? "PROBLEM:" : "note:", finding.text.c_str());
    }
    const std::size_t problems = Count(sections, true);
    const std::size_t notes = Count(sections, false);
    // The strings from Plural last until printf returns, so c_str() is valid there.
    std::printf("%s, %s\n", problems ? Plural(problems, "problem", "problems").c_str() : "no problems",
                notes ? Plural(notes, "note", "notes").c_str() : "no notes");
}

// By default dump throws on text that is not UTF-8, which a folder name can be.
void PrintJson(const Json& json)
{
    // A name that is not UTF-8 is shown with replacement characters.
    std::printf("%s\n", json.dump(2, ' ', false, Json::error_handler_t::replace).c_str());
}

}  // namespace

int CheckRelease(const std::string& folder, CheckForm form)
{
    const std::string shown = folder.empty() ? "." : folder;
    std::error_code ec;
    // An empty name means the current folder and is not tested.
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        const std::string why = fs::exists(folder, ec) ? "\"" + folder + "\" is not a folder"
                                                       : "no release folder \"" + folder + "\": it does not exist";
        // problems and notes are numbers here as in the full report, so a reader of the JSON can
        // use them either way.
        if (form == CheckForm::Json)
            PrintJson({{"release", shown}, {"error", why}, {"problems", 1}, {"notes", 0}});
        else
            std::fprintf(stderr, "readme-intro: %s\n", why.c_str());
        return 1;
    }
    std::vector<Section> sections = CheckFiles(folder);
    sections.push_back(CheckPacking(folder.empty() ? fs::path(".") : fs::path(folder)));
    const std::size_t problems = Count(sections, true);
    if (form == CheckForm::Text) {
        PrintText(sections);
    } else {
        Json json = {{"release", shown}};
        // Matched by position: the three sections of CheckFiles in their order, then the packing.
        // A further section needs a key here, or the index runs past the array.
        const char* keys[] = {"readme", "picture", "module", "packed"};
        for (std::size_t i = 0; i < sections.size(); ++i)
            json[keys[i]] = sections[i].Finished();
        json["problems"] = problems;
        json["notes"] = Count(sections, false);
        PrintJson(json);
    }
    return problems > 0 ? 1 : 0;
}

std::vector<std::string> ReleaseFileFindings(const std::string& folder)
{
    std::vector<std::string> lines;
    std::error_code ec;
    // A folder that is not there gives an empty list, the same as a release without findings.
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return lines;
    // CheckPacking is not run here, so its notes do not appear in the list.
    for (const Section& section : CheckFiles(folder)) {
        for (const Finding& finding : section.findings) {
            // "artwork.png is missing" names its file already.
            const bool named = finding.text.rfind(section.file, 0) == 0;
            // A finding that does not begin with its file's name gets it in front, as in "note:
            // chiptune2.it: it holds 2 sub-songs, and only the first is played".
            lines.push_back(std::string(finding.problem ? "PROBLEM: " : "note: ") + (named ? "" : section.file + ": ") +
                            finding.text);
        }
    }
    return lines;
}
