// A release packed into a player: its files as one payload, the same bytes
// for both players. The Linux program writes it (release/pack_release.cpp);
// the Windows player carries it appended to its program file and reads it
// from the file's end at start (windows/packed_release.cpp); the web player
// page carries it as base64 text in one element and reads it as it loads
// (web/page_release.h). Plain bytes in, plain bytes out: no file or OS calls
// here, so every side shares it.
//
// Layout: the entries, each a name length (1 byte), the name, a data length
// (4 bytes) and the data; then a trailer: the magic "RIPACK1\0", the
// entries' count (4 bytes), their total size in bytes (4 bytes) and their
// CRC-32 (4 bytes, the zlib/PNG polynomial). Numbers are little-endian.
// Names are plain file names (see IsPlainFileName), so that reading a
// payload can never name a path.
//
// A player takes a payload whole or not at all: one that does not check out
// is ignored, and the player runs as one that carries none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PackedFile {
    std::string name;  // a plain file name
    std::vector<std::uint8_t> data;
};

// The most entries a payload holds; a release has three files.
constexpr std::uint32_t MAX_PACKED_FILES = 16;

// The bytes of the trailer, which read from the file's end tell where and
// how large the entries are.
constexpr std::size_t PAYLOAD_TRAILER_SIZE = 20;

// The largest payload a reader takes; far above any release's three files.
constexpr std::uint32_t MAX_PAYLOAD_SIZE = 256u << 20;

// The payload of files, to be put into a player. Names must be plain file
// names, each at most once, at most MAX_PACKED_FILES of them, and the total
// must fit MAX_PAYLOAD_SIZE.
std::vector<std::uint8_t> MakePayload(const std::vector<PackedFile>& files);

// The size of the entries a trailer announces: 0 when the bytes are not a
// trailer of this format or announce more than MAX_PAYLOAD_SIZE.
std::uint32_t PayloadSize(const std::uint8_t* trailer);

// Reads the entries (size bytes, just before the trailer) against the
// trailer. false, with files left empty, for anything that does not check
// out: a count or a length that does not add up, a name that is not a plain
// file name or comes twice, or a CRC that does not match.
bool ReadPayload(const std::uint8_t* entries, std::size_t size, const std::uint8_t* trailer,
                 std::vector<PackedFile>* files);

// Reads a payload that is all of bytes, its entries then its trailer, as a
// page carries one. false, with files left empty and what is wrong in
// problem, when bytes do not end in a trailer, announce no files (which no
// packer makes) or do not check out as ReadPayload reads them.
bool ReadWholePayload(const std::vector<std::uint8_t>& bytes, std::vector<PackedFile>* files, std::string* problem);

// 1 to 64 printable ASCII characters, none of them a path separator, a
// drive colon or a character Windows refuses in a name, and not "." or "..".
bool IsPlainFileName(const std::string& name);

// The CRC-32 of data (the polynomial of zlib, PNG and Ethernet).
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);
