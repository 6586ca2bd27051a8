// Bytes compressed as one gzip member (RFC 1952) by zlib, as the web player
// carries its fonts: compressed by the build and by the packer, which cuts
// them, and inflated by the page's entry. Plain bytes in, plain bytes out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// data as one gzip member, at zlib's best compression and with no time or
// name in its header, so that the same bytes give the same member. Empty
// only when zlib cannot start (no memory).
std::vector<std::uint8_t> Gzip(const std::vector<std::uint8_t>& data);

// The bytes one gzip member holds. false, with out left empty, for anything
// else: not gzip, damaged or cut short (its CRC-32 and size are checked),
// followed by more bytes, or inflating to more than maxSize bytes (which
// must be below SIZE_MAX).
bool Gunzip(const std::vector<std::uint8_t>& gzip, std::size_t maxSize, std::vector<std::uint8_t>* out);
