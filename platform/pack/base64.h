// Bytes as standard base64 text (RFC 4648: A-Z a-z 0-9 + /, padded with = to
// a multiple of four characters, no line breaks), as a page carries a packed
// release. Plain bytes in, plain text out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// data in that form.
std::string EncodeBase64(const std::vector<std::uint8_t>& data);

// The bytes of text in that form; false for any other text, even one a
// lenient decoder would take: no padding, whitespace, another alphabet, or
// padding bits that are not zero.
bool DecodeBase64(const std::string& text, std::vector<std::uint8_t>* data);
