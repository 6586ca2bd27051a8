/*
 * Writes files as one run of bytes and reads them back, refusing whatever does not match exactly.
 * The writer appends the entries first, then a trailer with their count, size and CRC-32. A reader
 * starts from the trailer: it learns the size of the entries, checks their CRC, and only then
 * walks them, testing each length against the bytes left. Files reach the caller only after the
 * last entry has passed.
 */
#include "payload.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

const char MAGIC[8] = {'R', 'I', 'P', 'A', 'C', 'K', '1', '\0'};

// Must stay below 256, as an entry stores its name's length in one byte.
constexpr std::size_t MAX_NAME = 64;

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t Get32(const std::uint8_t* in)
{
    return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
           static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}

}  // namespace

bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name.size() > MAX_NAME || name == "." || name == "..")
        return false;
    // Bytes above 0x7E fail whether char is signed or not: as negative values they are below 0x20.
    // The first test also keeps a zero byte from strchr, which would find it as the string's
    // terminator.
    for (const char c : name)
        if (c < 0x20 || c > 0x7E || std::strchr("/\\:*?\"<>|", c))
            return false;
    return true;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    // Built once, at the first call: entry i is what eight single-bit steps make of the byte i, so
    // the loop below takes a whole byte at each step.
    static const std::array<std::uint32_t, 256> s_table = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        return table;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = s_table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> MakePayload(const std::vector<PackedFile>& files)
{
    std::vector<std::uint8_t> out;
    for (const PackedFile& file : files) {
        // A file named "a" with 2 bytes of data takes 1 + 1 + 4 + 2 = 8 bytes here, and 28 with
        // the trailer.
        out.push_back(static_cast<std::uint8_t>(file.name.size()));
        out.insert(out.end(), file.name.begin(), file.name.end());
        Put32(out, static_cast<std::uint32_t>(file.data.size()));
        out.insert(out.end(), file.data.begin(), file.data.end());
    }
    // Size and CRC are taken before the trailer is appended, since they cover the entries alone.
    const std::uint32_t size = static_cast<std::uint32_t>(out.size());
    const std::uint32_t crc = Crc32(out.data(), out.size());
    out.insert(out.end(), MAGIC, MAGIC + sizeof MAGIC);
    Put32(out, static_cast<std::uint32_t>(files.size()));
    Put32(out, size);
    Put32(out, crc);
    return out;
}

std::uint32_t PayloadSize(const std::uint8_t* trailer)
{
    if (std::memcmp(trailer, MAGIC, sizeof MAGIC) != 0)
        return 0;
    // The magic fills bytes 0 to 7, the count is at 8, this size at 12 and the CRC at 16.
    const std::uint32_t size = Get32(trailer + 12);
    return size <= MAX_PAYLOAD_SIZE ? size : 0;
}

bool ReadPayload(const std::uint8_t* entries, std::size_t size, const std::uint8_t* trailer,
                 std::vector<PackedFile>* files)
{
    files->clear();
    const std::uint32_t count = Get32(trailer + 8);
    if (PayloadSize(trailer) != size || count > MAX_PACKED_FILES || Crc32(entries, size) != Get32(trailer + 16))
        return false;
    std::size_t at = 0;
    std::vector<PackedFile> read;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (size - at < 1)
            return false;
        const std::size_t nameSize = entries[at++];
        // The 4 covers the data length after the name, so Get32 below stays within the entries. at
        // never passes size, so the subtraction cannot wrap.
        if (size - at < nameSize + 4)
            return false;
        PackedFile file;
        file.name.assign(reinterpret_cast<const char*>(entries + at), nameSize);
        at += nameSize;
        const std::uint32_t dataSize = Get32(entries + at);
        at += 4;
        const bool seen =
            std::any_of(read.begin(), read.end(), [&](const PackedFile& f) { return f.name == file.name; });
        // Compares with what is left rather than adding to at, so a huge length cannot overflow
        // the sum.
        if (!IsPlainFileName(file.name) || seen || size - at < dataSize)
            return false;
        file.data.assign(entries + at, entries + at + dataSize);
        at += dataSize;
        read.push_back(std::move(file));
    }
    // Bytes left over after the last counted entry mean that count and size disagree.
    if (at != size)
        return false;
    *files = std::move(read);
    return true;
}

bool ReadWholePayload(const std::vector<std::uint8_t>& bytes, std::vector<PackedFile>* files, std::string* problem)
{
    files->clear();
    // A size of 0 is no trailer, or one of no files; ReadPayload could take
    // either for an empty release.
    if (bytes.size() <= PAYLOAD_TRAILER_SIZE || PayloadSize(bytes.data() + bytes.size() - PAYLOAD_TRAILER_SIZE) == 0) {
        *problem = "it does not end in a payload's trailer";
        return false;
    }
    const std::size_t size = bytes.size() - PAYLOAD_TRAILER_SIZE;
    if (!ReadPayload(bytes.data(), size, bytes.data() + size, files)) {
        *problem = "its files do not check out against its trailer";
        return false;
    }
    return true;
}
