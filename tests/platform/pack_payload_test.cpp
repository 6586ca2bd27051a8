// The payload a packed player carries: found from the file's end, read back
// exactly, and refused whole when anything about it is off, so that a broken
// file never names a path or reads past its end; and the base64 a page
// carries it in, read only when it is exactly the standard form.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pack/base64.h"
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
