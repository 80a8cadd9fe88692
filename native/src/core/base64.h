// Base64 in the standard alphabet of RFC 4648 (A–Z, a–z, 0–9, "+", "/"),
// padded with "=" to a multiple of four characters, without line breaks.
//
// Decoding is strict: the text must be canonical, so every encoded byte
// string has exactly one accepted text. Whitespace, the URL-safe alphabet,
// missing or misplaced padding and non-zero bits after the last byte are
// refused, which keeps a damaged picture from printing as garbage.
//
// Thread-safety: pure functions.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace qm {

std::string base64_encode(std::span<const std::uint8_t> bytes);
std::string base64_encode(std::string_view bytes);

/// Length of the encoded text for `n` bytes.
constexpr std::size_t base64_encoded_size(std::size_t n) { return (n + 2) / 3 * 4; }

/// The bytes, or a text naming the first fault and its offset.
Result<std::vector<std::uint8_t>> base64_decode(std::string_view text);

}  // namespace qm
