/*
 * Reports how the readme will look on the demo's pages: its encoding, the lines that are cut or do
 * not fit, and the bytes and characters that the font cannot draw. The encoding and Ctrl-Z checks
 * work on the file's first part as raw bytes, while the line checks read the whole file through
 * ReadmeFile and measure each shown line with LookAtPageLine. Findings are gathered in maps from
 * byte or character to line numbers during the one pass, and turned into JSON and remarks after
 * it.
 */
#include <algorithm>
#include <fstream>
#include <map>

#include "check_section.h"
#include "check_words.h"
#include "demo.h"
#include "gdi/measuring_context.h"
#include "gdi/unicode.h"
#include "pages.h"
#include "readme_text.h"
#include "release_names.h"
#include "surfaces.h"
#include "text_encoding.h"

namespace {

namespace fs = std::filesystem;

// The encoding is guessed from this much of the readme at most; lines are
// read to its end however long it is.
constexpr std::size_t MOST_READ = 16u << 20;

// Holds nothing a viewer would see: spaces and control bytes.
bool Blank(const std::string& text)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // as blank. An empty text is blank, and so is one of NULs.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// The ASCII control range and DEL; tab and NUL are included, so callers that treat these otherwise
// must test for them.
bool IsControl(unsigned char byte)
{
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
        return Plural(n, "control byte", "control bytes") + " " + Hex(byte);
    }
}

// The same encoding twice: json is the value for the report's data, words the start of the summary
// a person reads.
struct EncodingWords {
    const char* json;
    const char* words;
};

EncodingWords WordsFor(TextEncoding encoding)
{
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

// Returns at most MOST_READ bytes, while *size is the length of the whole file, so a caller can
// tell that there is more. A size that cannot be had becomes 0.
std::string ReadPart(const fs::path& path, std::uintmax_t* size)
{
    std::error_code ec;
    *size = fs::file_size(path, ec);
    if (ec)
        *size = 0;
    std::ifstream file(path, std::ios::binary);
    std::string bytes(MOST_READ, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer makes read fail, but gcount still tells how much arrived; the
    // rest of the buffer is cut off.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return bytes;
}

// The bytes of a kind a line of the pages holds: each byte value with the
// lines it stands on, a line once for each time.
using BytesOnLines = std::map<unsigned char, std::vector<int>>;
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
        const Utf16Character read = Utf16CharacterAt(text.data(), text.size(), at);
        const char32_t c = read.codePoint;
        // Steps over the second unit of a pair when it is marked too: for a pair at unit 4, units
        // 4 and 5 give one character, not two.
        if (read.units == 2)
            i += i + 1 < units.size() && static_cast<std::size_t>(units[i + 1]) == at + 1;
        // The range is tested before the cast, which would otherwise turn U+0109 into 0x09, a tab.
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
    // Plain ASCII and Windows-1252 get no remark here; the summary names them.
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
    // What follows counts if some of it is visible, or if the file goes on past the part that was
    // read, where its content is not known.
    if (at != std::string::npos && (!Blank(bytes.substr(at + 1)) || size > bytes.size())) {
        const auto line = 1 + std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        after = size - at - 1;
        // Past the last shown line the Ctrl-Z hides nothing that the pages would have held, so
        // only the JSON records it.
        if (line <= shownLines)
            section.Problem("a Ctrl-Z (0x1A) on line " + std::to_string(line) + " ends the text: the " +
                            Plural(after, "byte", "bytes") + " after it are not shown");
    }
    section.json["bytes_after_ctrl_z"] = after;
}

}  // namespace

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
    // The pixels from where a line starts to the right edge of the text surface.
    const int room = TEXT_W - PAGE_LINE_X;
    MeasuringContext context;
    ReadmeFile file(path.c_str());
    ReadmeLine readmeLine;
    // Refers into readmeLine, so it holds the new line after each ReadLine.
    const std::string& line = readmeLine.bytes;
    long long lines = 0;
    int widest = 0;
    // Starts below zero so that even a line of width 0 can be the widest; still -1 after the loop,
    // it means that the file had no lines.
    long long widestWidth = -1;
    Json wide = Json::array();
    long long firstHidden = 0;  // the lines past the pages that hold something
    long long lastHidden = 0;
    std::size_t hiddenCount = 0;
    BytesOnLines withoutGlyph;
    CharactersOnLines charactersWithoutGlyph;
    BytesOnLines control;
    BytesOnLines boxedControl;
    while (file.ReadLine(readmeLine)) {
        ++lines;
        // Lines past the pages are still read to get the total, but they are not measured or
        // searched for glyphs.
        if (lines > shownLines) {
            if (!Blank(line)) {
                ++hiddenCount;
                // Lines count from 1, so 0 means that no hidden line was found yet.
                firstHidden = firstHidden ? firstHidden : lines;
                lastHidden = lines;
            }
            continue;
        }
        const int number = static_cast<int>(lines);
        const PageLineLook look = LookAtPageLine(context.Handle(), readmeLine);
        const long long width = look.right - PAGE_LINE_X;
        // Of several equally wide lines the first is named.
        if (width > widestWidth) {
            widestWidth = width;
            widest = number;
        }
        if (look.right > TEXT_W) {
            // The same as width less room: 612 pixels where 600 fit is a cut of 12.
            const long long cut = look.right - TEXT_W;
            wide.push_back({{"line", number}, {"width", width}, {"cut", cut}});
            section.Problem("line " + std::to_string(number) + " is cut by " +
                            Plural(static_cast<std::size_t>(cut), "pixel", "pixels") + ": it is " +
                            Grouped(static_cast<std::uintmax_t>(width)) + " pixels wide, and a line has " +
                            std::to_string(room));
        }
        // For a wide line withoutGlyph holds indexes of UTF-16 units in text, otherwise indexes of
        // bytes in line, so the two must not be mixed.
        if (readmeLine.wide) {
            SortWideWithoutGlyph(readmeLine.text, look.withoutGlyph, number, &boxedControl, &charactersWithoutGlyph);
        } else {
            for (int at : look.withoutGlyph) {
                // Control bytes are kept out of withoutGlyph, as the loop over control below
                // speaks of them; boxedControl only decides its wording.
                const auto byte = static_cast<unsigned char>(line[static_cast<std::size_t>(at)]);
                (IsControl(byte) ? boxedControl : withoutGlyph)[byte].push_back(number);
            }
        }
        // A NUL is said as a problem when it hides text.
        for (char c : line)
            if (IsControl(static_cast<unsigned char>(c)) && c != '\0')
                control[static_cast<unsigned char>(c)].push_back(number);
        // The NUL itself counts as blank, so only visible text after it makes a problem. For "ab",
        // NUL, "cd" that is 5 - 2 - 1 = 2 bytes.
        const std::size_t nul = line.find('\0');
        if (nul != std::string::npos && !Blank(line.substr(nul)))
            section.Problem("line " + std::to_string(number) + " holds a NUL byte: the " +
                            Plural(line.size() - nul - 1, "byte", "bytes") + " after it are not drawn");
    }
    CheckCtrlZ(bytes, size, shownLines, section);

    section.json["lines"] = lines;
    section.json["pages"] = PAGE_COUNT;
    section.json["lines_per_page"] = LINES_PER_PAGE;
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
    // Only lines with something on them are counted, so the range from firstHidden to lastHidden
    // may span more lines than hiddenCount, blank ones among them.
    if (hiddenCount == 1)
        section.Problem("line " + std::to_string(firstHidden) + " is not shown: the " + std::to_string(PAGE_COUNT) +
                        " pages hold " + std::to_string(shownLines) + " lines");
    else if (hiddenCount > 1)
        section.Problem(Grouped(hiddenCount) + " lines with text, from line " + std::to_string(firstHidden) +
                        " to line " + std::to_string(lastHidden) + ", are not shown: the " +
                        std::to_string(PAGE_COUNT) + " pages hold " + std::to_string(shownLines) + " lines");
    // The maps are sorted, so the remarks come in order of byte value or code point, whatever the
    // order in the file.
    for (const auto& [byte, on] : withoutGlyph) {
        section.Note("byte " + Hex(byte) + " (" + CharacterOf(byte) + "), " + Times(on.size()) + " on " +
                     Lines(Once(on)) + ", has no glyph in the pages' font: it shows as the font's missing-glyph box");
    }
    for (const auto& [character, on] : charactersWithoutGlyph) {
        section.Note("character " + CodePointName(character) + ", " + Times(on.size()) + " on " + Lines(Once(on)) +
                     ", has no glyph in the pages' font: it shows as the font's missing-glyph box");
    }
    for (const auto& [byte, on] : control) {
        const std::string each = on.size() == 1 ? "it" : "each";
        section.Note(ControlBytes(byte, on.size()) + " on " + Lines(Once(on)) + ": " + each +
                     (boxedControl.count(byte) > 0 ? " shows as the font's missing-glyph box"
                                                   : " is drawn as the font's glyph for it") +
                     (byte == '\t' ? ", not as space to the next tab stop" : ""));
    }
    return section;
}
