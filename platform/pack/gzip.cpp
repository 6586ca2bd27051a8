#include "gzip.h"

#include <zlib.h>

#include <algorithm>

namespace {

// zlib's window bits for a gzip wrapper rather than a zlib one.
constexpr int GZIP_WINDOW_BITS = 15 + 16;

// The output grows by pieces of at most this size, so that no allocation
// trusts what a member claims.
constexpr std::size_t PIECE = 64 * 1024;

}  // namespace

std::vector<std::uint8_t> Gzip(const std::vector<std::uint8_t>& data)
{
    z_stream stream = {};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

bool Gunzip(const std::vector<std::uint8_t>& gzip, std::size_t maxSize, std::vector<std::uint8_t>* out)
{
    out->clear();
    z_stream stream = {};
    if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(gzip.data());
    stream.avail_in = static_cast<uInt>(gzip.size());
    int result = Z_OK;
    // Z_BUF_ERROR, no progress with room to write, is input cut short.
    while (result == Z_OK) {
        const std::size_t had = out->size();
        // Room for one byte beyond maxSize tells a member that is too large.
        const std::size_t piece = std::min(PIECE, maxSize + 1 - had);
        out->resize(had + piece);
        stream.next_out = out->data() + had;
        stream.avail_out = static_cast<uInt>(piece);
        result = inflate(&stream, Z_NO_FLUSH);
        out->resize(had + piece - stream.avail_out);
        if (out->size() > maxSize)
            result = Z_BUF_ERROR;
    }
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole)
        out->clear();
    return whole;
}
