#include "music_test_module.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kRows = 32;
constexpr int kSpeed = 3;
constexpr int kTempo = 120;  // a tick lasts 2.5 / tempo s: 32 rows * 3 ticks = 2 s
static_assert(kRows * kSpeed * 2.5 / kTempo == kTestModuleSeconds, "pass length");

constexpr std::uint8_t kNoteCut = 254;
constexpr std::uint8_t kEndOfSong = 255;

void Put16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

void PutText(std::vector<std::uint8_t>& b, std::size_t at, const char* text) {
    std::memcpy(b.data() + at, text, std::strlen(text));
}

// Packed rows: channel byte (channel + 1, bit 7 = a mask follows), mask
// (1 note, 2 instrument), the fields, and 0 to end each row.
std::vector<std::uint8_t> PatternData() {
    const std::uint8_t notes[kRows] = {60, 0, 0, 0, 64, 0, 0, 0, 67, 0, 0, 0, 72, 0, 0, 0, kNoteCut};
    std::vector<std::uint8_t> data;
    for (int row = 0; row < kRows; ++row) {
        if (notes[row] == kNoteCut) {
            data.insert(data.end(), {0x81, 0x01, kNoteCut});
        } else if (notes[row] != 0) {
            data.insert(data.end(), {0x81, 0x03, notes[row], 1});
        }
        data.push_back(0);
    }
    return data;
}

}  // namespace

std::vector<std::uint8_t> BuildTestModule() {
    constexpr std::size_t kHeader = 0xC0;
    constexpr std::size_t kOrders = 2;
    constexpr std::size_t kSampleHeaderAt = kHeader + kOrders + 4 + 4;
    constexpr std::size_t kPatternAt = kTestModulePatternAt;
    static_assert(kPatternAt == kSampleHeaderAt + 0x50, "the sample header sits before the pattern");
    constexpr std::uint32_t kSampleLength = 32;

    const std::vector<std::uint8_t> pattern = PatternData();
    const std::size_t sampleDataAt = kPatternAt + 8 + pattern.size();
    std::vector<std::uint8_t> b(sampleDataAt + kSampleLength, 0);

    PutText(b, 0x00, "IMPM");
    PutText(b, 0x04, "music test");
    Put16(b, 0x20, kOrders);
    Put16(b, 0x22, 0);  // no instruments: notes name samples
    Put16(b, 0x24, 1);
    Put16(b, 0x26, 1);
    Put16(b, 0x28, 0x0214);
    Put16(b, 0x2A, 0x0214);
    Put16(b, 0x2C, 0x09);  // stereo, linear slides
    b[0x30] = 128;         // global volume
    b[0x31] = 48;          // mixing volume
    b[0x32] = kSpeed;
    b[0x33] = kTempo;
    b[0x34] = 128;  // panning separation
    for (int ch = 0; ch < 64; ++ch) {
        b[0x40 + ch] = ch == 0 ? 32 : 32 | 128;  // centre; the rest switched off
        b[0x80 + ch] = 64;
    }
    b[kHeader] = 0;
    b[kHeader + 1] = kEndOfSong;
    Put32(b, kHeader + kOrders, kSampleHeaderAt);
    Put32(b, kHeader + kOrders + 4, kPatternAt);

    const std::size_t s = kSampleHeaderAt;
    PutText(b, s, "IMPS");
    b[s + 0x11] = 64;    // global volume
    b[s + 0x12] = 0x11;  // has data, loops
    b[s + 0x13] = 64;    // default volume
    b[s + 0x2E] = 0x01;  // signed
    Put32(b, s + 0x30, kSampleLength);
    Put32(b, s + 0x34, 0);
    Put32(b, s + 0x38, kSampleLength);
    Put32(b, s + 0x3C, 440 * kSampleLength);
    Put32(b, s + 0x48, static_cast<std::uint32_t>(sampleDataAt));

    Put16(b, kPatternAt, static_cast<unsigned>(pattern.size()));
    Put16(b, kPatternAt + 2, kRows);
    std::memcpy(b.data() + kPatternAt + 8, pattern.data(), pattern.size());

    for (std::uint32_t i = 0; i < kSampleLength; ++i) {
        b[sampleDataAt + i] = static_cast<std::uint8_t>(i < kSampleLength / 2 ? 96 : -96);
    }
    return b;
}

bool WriteBytes(const char* path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr) {
        return false;
    }
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}
