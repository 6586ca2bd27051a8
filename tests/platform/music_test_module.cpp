/*
 * Two module files are assembled in memory, each in a zero-filled buffer sized up front, so a
 * field that is not written reads as 0. Fields are then poked in at fixed offsets: little-endian
 * through Put16 and Put32 for the Impulse Tracker file, big-endian for the ProTracker one. Both
 * builders return the bytes, which a test can alter before WriteBytes puts them on disk.
 */
#include "music_test_module.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int ROWS = 32;
constexpr int SPEED = 3;
constexpr int TEMPO = 120;  // a tick lasts 2.5 / tempo s: 32 rows * 3 ticks = 2 s
static_assert(ROWS * SPEED * 2.5 / TEMPO == TEST_MODULE_SECONDS, "pass length");

constexpr std::uint8_t NOTE_CUT = 254;
constexpr std::uint8_t END_OF_SONG = 255;

// Low byte first: 0x0214 is stored as 14 02. Bits above the sixteenth are dropped, and the buffer
// must already reach at + 1.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

void PutText(std::vector<std::uint8_t>& b, std::size_t at, const char* text)
{
    // The terminator is not copied; the zeroed buffer pads the field. Text must fit its field, as
    // nothing here checks the length.
    std::memcpy(b.data() + at, text, std::strlen(text));
}

// Packed rows: channel byte (channel + 1, bit 7 = a mask follows), mask
// (1 note, 2 instrument), the fields, and 0 to end each row.
std::vector<std::uint8_t> PatternData()
{
    const std::uint8_t notes[ROWS] = {60, 0, 0, 0, 64, 0, 0, 0, 67, 0, 0, 0, 72, 0, 0, 0, NOTE_CUT};
    std::vector<std::uint8_t> data;
    for (int row = 0; row < ROWS; ++row) {
        // Tested before the non-zero case, which 254 would also match and so gain an instrument
        // byte. A 0 in notes means an empty row, so note 0 itself cannot be played.
        if (notes[row] == NOTE_CUT) {
            data.insert(data.end(), {0x81, 0x01, NOTE_CUT});
        } else if (notes[row] != 0) {
            data.insert(data.end(), {0x81, 0x03, notes[row], 1});
        }
        // Empty rows need their 0 too, so that the data holds as many rows as the pattern header
        // states. In all, 4 notes * 4 bytes + 3 for the cut + 32 ends = 51 bytes.
        data.push_back(0);
    }
    return data;
}

}  // namespace

std::vector<std::uint8_t> BuildTestModule()
{
    constexpr std::size_t HEADER = 0xC0;
    constexpr std::size_t ORDERS = 2;
    constexpr std::size_t SAMPLE_HEADER_AT = HEADER + ORDERS + 4 + 4;
    constexpr std::size_t PATTERN_AT = TEST_MODULE_PATTERN_AT;
    static_assert(PATTERN_AT == SAMPLE_HEADER_AT + 0x50, "the sample header sits before the pattern");
    constexpr std::uint32_t SAMPLE_LENGTH = 32;

    const std::vector<std::uint8_t> pattern = PatternData();
    // The pattern's length decides where the sample data goes, so it is built first: 282 + 8 bytes
    // of pattern header + 51 = 341.
    const std::size_t sampleDataAt = PATTERN_AT + 8 + pattern.size();
    std::vector<std::uint8_t> b(sampleDataAt + SAMPLE_LENGTH, 0);

    PutText(b, 0x00, "IMPM");
    PutText(b, 0x04, "music test");
    Put16(b, 0x20, ORDERS);
    Put16(b, 0x22, 0);  // no instruments: notes name samples
    Put16(b, 0x24, 1);
    Put16(b, 0x26, 1);
    Put16(b, 0x28, 0x0214);
    Put16(b, 0x2A, 0x0214);
    Put16(b, 0x2C, 0x09);  // stereo, linear slides
    b[0x30] = 128;         // global volume
    b[0x31] = 48;          // mixing volume
    b[0x32] = SPEED;
    b[0x33] = TEMPO;
    b[0x34] = 128;  // panning separation
    for (int ch = 0; ch < 64; ++ch) {
        b[0x40 + ch] = ch == 0 ? 32 : 32 | 128;  // centre; the rest switched off
        b[0x80 + ch] = 64;
    }
    b[HEADER] = 0;
    b[HEADER + 1] = END_OF_SONG;
    // Offsets count from the start of the file: the sample header is at 192 + 2 + 8 = 202, the
    // pattern at 282.
    Put32(b, HEADER + ORDERS, SAMPLE_HEADER_AT);
    Put32(b, HEADER + ORDERS + 4, PATTERN_AT);

    const std::size_t s = SAMPLE_HEADER_AT;
    PutText(b, s, "IMPS");
    b[s + 0x11] = 64;    // global volume
    b[s + 0x12] = 0x11;  // has data, loops
    b[s + 0x13] = 64;    // default volume
    b[s + 0x2E] = 0x01;  // signed
    Put32(b, s + 0x30, SAMPLE_LENGTH);
    Put32(b, s + 0x34, 0);
    Put32(b, s + 0x38, SAMPLE_LENGTH);
    // Playback rate at C-5: one square cycle fills all 32 samples, so 440 cycles a second need
    // 14080 samples a second.
    Put32(b, s + 0x3C, 440 * SAMPLE_LENGTH);
    Put32(b, s + 0x48, static_cast<std::uint32_t>(sampleDataAt));

    Put16(b, PATTERN_AT, static_cast<unsigned>(pattern.size()));
    Put16(b, PATTERN_AT + 2, ROWS);
    std::memcpy(b.data() + PATTERN_AT + 8, pattern.data(), pattern.size());

    for (std::uint32_t i = 0; i < SAMPLE_LENGTH; ++i) {
        // Half a cycle high, half low; -96 is stored as 0xA0, its two's complement byte, which
        // matches the signed flag.
        b[sampleDataAt + i] = static_cast<std::uint8_t>(i < SAMPLE_LENGTH / 2 ? 96 : -96);
    }
    return b;
}

std::vector<std::uint8_t> BuildTestModModule()
{
    // Title, 31 sample headers of 30 bytes, the song's length, its restart
    // byte, 128 orders and the tag; then the pattern and the sample's data.
    constexpr std::size_t SAMPLE_HEADER_AT = 20;
    constexpr std::size_t SONG_AT = SAMPLE_HEADER_AT + 31 * 30;
    // 20 + 930 = 950 for the song's length byte, then 134 more bytes put the pattern at 1084.
    constexpr std::size_t PATTERN_AT = SONG_AT + 2 + 128 + 4;
    constexpr std::size_t PATTERN_BYTES = 64 * 4 * 4;
    constexpr std::size_t SAMPLE_WORDS = 16;
    constexpr unsigned PERIOD_C2 = 428;
    std::vector<std::uint8_t> b(PATTERN_AT + PATTERN_BYTES + 2 * SAMPLE_WORDS, 0);

    PutText(b, 0, "mod test");
    PutText(b, SAMPLE_HEADER_AT, "square");
    const auto putBigEndian16 = [&b](std::size_t at, unsigned v) {
        b[at] = static_cast<std::uint8_t>(v >> 8);
        b[at + 1] = static_cast<std::uint8_t>(v);
    };
    putBigEndian16(SAMPLE_HEADER_AT + 22, SAMPLE_WORDS);  // length in words
    b[SAMPLE_HEADER_AT + 25] = 64;                        // volume
    putBigEndian16(SAMPLE_HEADER_AT + 28, SAMPLE_WORDS);  // loop length: the whole sample
    // One order; its entry stays 0 and so names pattern 0.
    b[SONG_AT] = 1;
    b[SONG_AT + 1] = 127;
    PutText(b, PATTERN_AT - 4, "M.K.");

    // Row 0, channel 1: sample 1 at C-2.
    b[PATTERN_AT] = static_cast<std::uint8_t>(PERIOD_C2 >> 8);
    // 428 is 0x1AC, so the cell starts 01 AC. The sample number's low four bits go in the top half
    // of the third byte; its effect bits stay 0, leaving speed and tempo at the format's defaults.
    b[PATTERN_AT + 1] = static_cast<std::uint8_t>(PERIOD_C2);
    b[PATTERN_AT + 2] = 1 << 4;
    for (std::size_t i = 0; i < 2 * SAMPLE_WORDS; ++i)
        b[PATTERN_AT + PATTERN_BYTES + i] = static_cast<std::uint8_t>(i < SAMPLE_WORDS ? 96 : -96);
    return b;
}

bool WriteBytes(const char* path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr) {
        return false;
    }
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs first so that the file is closed even after a short write, and its result counts
    // because buffered bytes may fail only when flushed. A failed write can leave a partial file
    // behind.
    return std::fclose(f) == 0 && written;
}
