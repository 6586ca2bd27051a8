// The payload a packed player carries: found from the file's end, or taken
// whole as a page carries it, read back exactly, and refused whole when
// anything about it is off, so that a broken file never names a path or
// reads past its end; the base64 a page carries it in, read only when it is
// exactly the standard form; and the gzip the player's fonts are compressed
// with.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pack/base64.h"
#include "pack/gzip.h"
#include "pack/payload.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

const std::vector<PackedFile> RELEASE = {
    {"pelgar2.txt", Bytes("A readme\r\nof two lines\r\n")},
    {"artwork.png", std::vector<std::uint8_t>(1000, 0xA5)},
    {"chiptune2.it", {}},
};

// The files of a player file: a program's bytes, then a payload. false when
// the trailer or the entries are refused.
bool ReadFromEnd(const std::vector<std::uint8_t>& file, std::vector<PackedFile>* files)
{
    if (file.size() < PAYLOAD_TRAILER_SIZE)
        return false;
    const std::uint8_t* trailer = file.data() + file.size() - PAYLOAD_TRAILER_SIZE;
    const std::uint32_t size = PayloadSize(trailer);
    if (size == 0 || size > file.size() - PAYLOAD_TRAILER_SIZE)
        return false;
    return ReadPayload(trailer - size, size, trailer, files);
}

std::vector<std::uint8_t> PlayerWith(const std::vector<PackedFile>& files)
{
    std::vector<std::uint8_t> file = Bytes("MZ a program's bytes come first");
    const std::vector<std::uint8_t> payload = MakePayload(files);
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

TEST(PackPayload, Crc32IsTheZlibOne)
{
    const std::vector<std::uint8_t> check = Bytes("123456789");
    EXPECT_EQ(Crc32(check.data(), check.size()), 0xCBF43926u);
    EXPECT_EQ(Crc32(nullptr, 0), 0u);
}

TEST(PackPayload, FilesComeBackFromTheEndOfTheFile)
{
    std::vector<PackedFile> files;
    ASSERT_TRUE(ReadFromEnd(PlayerWith(RELEASE), &files));
    ASSERT_EQ(files.size(), RELEASE.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].name, RELEASE[i].name);
        EXPECT_EQ(files[i].data, RELEASE[i].data);
    }
    // A release packed without some of its files.
    ASSERT_TRUE(ReadFromEnd(PlayerWith({RELEASE[1]}), &files));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "artwork.png");
}

TEST(PackPayload, AProgramWithoutOneHasNone)
{
    std::vector<PackedFile> files;
    EXPECT_FALSE(ReadFromEnd(Bytes("MZ just a program, nothing packed into it at all"), &files));
    EXPECT_FALSE(ReadFromEnd(Bytes("short"), &files));
}

TEST(PackPayload, EveryFlippedByteAndEveryCutIsRefused)
{
    const std::vector<std::uint8_t> good = PlayerWith(RELEASE);
    const std::size_t payloadStart = good.size() - MakePayload(RELEASE).size();
    for (std::size_t at = payloadStart; at < good.size(); ++at) {
        std::vector<std::uint8_t> flipped = good;
        flipped[at] ^= 0x20;
        std::vector<PackedFile> files;
        EXPECT_FALSE(ReadFromEnd(flipped, &files)) << "byte " << at - payloadStart << " flipped";
        EXPECT_TRUE(files.empty());
    }
    for (std::size_t cut = 1; cut < good.size() - payloadStart; ++cut) {
        const std::vector<std::uint8_t> shorter(good.begin(), good.end() - static_cast<std::ptrdiff_t>(cut));
        std::vector<PackedFile> files;
        EXPECT_FALSE(ReadFromEnd(shorter, &files)) << cut << " bytes cut";
    }
}

TEST(PackPayload, AWholePayloadIsReadAsItIsOrNotAtAll)
{
    const std::vector<std::uint8_t> good = MakePayload(RELEASE);
    std::vector<PackedFile> files;
    std::string problem;
    ASSERT_TRUE(ReadWholePayload(good, &files, &problem)) << problem;
    ASSERT_EQ(files.size(), RELEASE.size());
    EXPECT_EQ(files[1].data, RELEASE[1].data);

    std::vector<std::uint8_t> flipped = good;
    flipped[5] ^= 0x01;
    std::vector<std::uint8_t> followed = good;
    followed.push_back(0);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"nothing", {}, "trailer"},
        {"a trailer of no files", MakePayload({}), "trailer"},
        {"its last byte cut", std::vector<std::uint8_t>(good.begin(), good.end() - 1), "trailer"},
        {"a byte after the trailer", followed, "trailer"},
        {"an entry's byte changed", flipped, "check out"},
        {"a file's first byte gone", std::vector<std::uint8_t>(good.begin() + 1, good.end()), "check out"},
    };
    for (const auto& c : cases) {
        files = RELEASE;
        EXPECT_FALSE(ReadWholePayload(c.bytes, &files, &problem)) << c.name;
        EXPECT_TRUE(files.empty()) << c.name;
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.name << ": " << problem;
    }
}

// Payloads whose CRC is right but whose entries are not: made with a name or
// a count MakePayload is never given.
TEST(PackPayload, EntriesThatDoNotAddUpOrNameAPathAreRefused)
{
    const std::vector<std::vector<PackedFile>> refused = {
        {{"../pelgar2.txt", Bytes("x")}},
        {{"C:evil", Bytes("x")}},
        {{"a\\b", Bytes("x")}},
        {{"", Bytes("x")}},
        {{"pelgar2.txt", Bytes("x")}, {"pelgar2.txt", Bytes("y")}},
        std::vector<PackedFile>(MAX_PACKED_FILES + 1, PackedFile{"x", {}}),
    };
    for (const std::vector<PackedFile>& files : refused) {
        std::vector<PackedFile> read;
        EXPECT_FALSE(ReadFromEnd(PlayerWith(files), &read)) << files.size() << " files, first " << files[0].name;
    }
}

TEST(PackPayload, PlainFileNames)
{
    for (const char* name : {"pelgar2.txt", "artwork.png", "chiptune2.it", "a b (1).txt", "x"})
        EXPECT_TRUE(IsPlainFileName(name)) << name;
    for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("a/b"),
                                    std::string("a\\b"), std::string("c:x"), std::string("a*b"), std::string("a\x01"),
                                    std::string("caf\xc3\xa9"), std::string(65, 'a')})
        EXPECT_FALSE(IsPlainFileName(name)) << name;
}

// RFC 4648's examples, and the two digits beyond letters and figures.
TEST(PackPayload, Base64IsTheStandardOneBothWays)
{
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* text;
    } cases[] = {
        {Bytes(""), ""},
        {Bytes("f"), "Zg=="},
        {Bytes("fo"), "Zm8="},
        {Bytes("foo"), "Zm9v"},
        {Bytes("foob"), "Zm9vYg=="},
        {Bytes("fooba"), "Zm9vYmE="},
        {Bytes("foobar"), "Zm9vYmFy"},
        {{0xFB, 0xFF, 0xBF, 0x00}, "+/+/AA=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeBase64(c.bytes), c.text);
        std::vector<std::uint8_t> decoded;
        EXPECT_TRUE(DecodeBase64(c.text, &decoded)) << c.text;
        EXPECT_EQ(decoded, c.bytes) << c.text;
    }
}

// "A readme\r\n" as gzip -9n compresses it.
const std::vector<std::uint8_t> GZIP_TOOLS_MEMBER = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03,
                                                     0x73, 0x54, 0x28, 0x4a, 0x4d, 0x4c, 0xc9, 0x4d, 0xe5, 0xe5,
                                                     0x02, 0x00, 0xd0, 0xcf, 0xc9, 0x5a, 0x0a, 0x00, 0x00, 0x00};

TEST(PackGzip, MembersComeBackWholeWhoeverMadeThem)
{
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(Gunzip(GZIP_TOOLS_MEMBER, 10, &out));
    EXPECT_EQ(out, Bytes("A readme\r\n"));

    // Larger than a piece of the output, and barely compressible.
    std::vector<std::uint8_t> large(300000);
    std::uint32_t state = 1;
    for (std::uint8_t& byte : large) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    for (const std::vector<std::uint8_t>& data : {Bytes(""), Bytes("A readme\r\n"), large}) {
        const std::vector<std::uint8_t> member = Gzip(data);
        ASSERT_GE(member.size(), 18u);
        EXPECT_EQ(member[0], 0x1f);
        EXPECT_EQ(member[1], 0x8b);
        EXPECT_EQ(member, Gzip(data)) << "the same bytes each time";
        ASSERT_TRUE(Gunzip(member, data.size(), &out)) << data.size() << " bytes";
        EXPECT_EQ(out, data);
    }
}

TEST(PackGzip, AnythingButOneWholeMemberIsRefused)
{
    std::vector<std::uint8_t> flipped = GZIP_TOOLS_MEMBER;
    flipped[12] ^= 0x01;
    std::vector<std::uint8_t> crc = GZIP_TOOLS_MEMBER;
    crc[22] ^= 0x01;
    std::vector<std::uint8_t> twice = GZIP_TOOLS_MEMBER;
    twice.insert(twice.end(), GZIP_TOOLS_MEMBER.begin(), GZIP_TOOLS_MEMBER.end());
    std::vector<std::uint8_t> followed = GZIP_TOOLS_MEMBER;
    followed.push_back(0);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t maxSize;
    } cases[] = {
        {"nothing", {}, 100},
        {"not gzip", Bytes("A readme\r\n"), 100},
        {"its last byte cut", std::vector<std::uint8_t>(GZIP_TOOLS_MEMBER.begin(), GZIP_TOOLS_MEMBER.end() - 1), 100},
        {"its data cut", std::vector<std::uint8_t>(GZIP_TOOLS_MEMBER.begin(), GZIP_TOOLS_MEMBER.begin() + 15), 100},
        {"a byte of its data changed", flipped, 100},
        {"its CRC-32 changed", crc, 100},
        {"two members", twice, 100},
        {"a byte after it", followed, 100},
        {"one byte more than it may hold", GZIP_TOOLS_MEMBER, 9},
        {"many times more than it may hold", Gzip(std::vector<std::uint8_t>(1 << 20)), 1000},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> out = Bytes("left over");
        EXPECT_FALSE(Gunzip(c.bytes, c.maxSize, &out)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
}

TEST(PackPayload, Base64NotInTheStandardFormIsRefused)
{
    for (const std::string& text : {
             std::string("Zg"),        // unpadded
             std::string("Zg="),       // padded short
             std::string("Zm9vYg"),    // unpadded after a whole group
             std::string("Z==="),      // a lone digit
             std::string("===="),      // padding alone
             std::string("Zg==Zm9v"),  // padding before the end
             std::string("Zm=v"),      // padding inside a group
             std::string("Zh=="),      // padding bits that are not zero
             std::string("Zm9="),      // the same, one '=' short
             std::string("Zm9v\n"),    // a line break at the end
             std::string("Zm9\n"),     // a line break in place of a digit
             std::string("Zm 9"),      // a space
             std::string("-_-_"),      // the URL alphabet
             std::string("Zm9\0", 4),  // a NUL
             std::string("Zm9\xc3"),   // beyond ASCII
         }) {
        std::vector<std::uint8_t> decoded = Bytes("left over");
        EXPECT_FALSE(DecodeBase64(text, &decoded)) << text;
        EXPECT_TRUE(decoded.empty()) << text;
    }
}

}  // namespace
