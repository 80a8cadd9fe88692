/*
 * Converts bytes to Base64 text and back. Both encoders share one routine that writes into a
 * string sized beforehand, while decoding looks each symbol up in a table built at compile time
 * from the same alphabet. Decoding checks the length first, then the symbols from left to right,
 * then the spare bits of the last group, so the error names the first fault in that order.
 */
#include "core/base64.h"

#include <fmt/format.h>

#include <array>

namespace qm {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Symbol values run from 0 to 63, so 0xFF cannot be mistaken for one. "=" maps to it as well.
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> make_decode_table() {
  std::array<std::uint8_t, 256> t{};
  t.fill(kInvalid);
  for (std::uint8_t i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
  return t;
}
constexpr auto kDecode = make_decode_table();

std::string encode(const unsigned char* p, std::size_t n) {
  std::string out;
  // The writes below go through a raw pointer without bounds checks, so this size must match them
  // exactly: four characters per started group of three bytes.
  out.resize(base64_encoded_size(n));
  char* o = out.data();
  std::size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    const std::uint32_t v = (std::uint32_t{p[i]} << 16) | (std::uint32_t{p[i + 1]} << 8) | p[i + 2];
    *o++ = kAlphabet[(v >> 18) & 63];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = kAlphabet[(v >> 6) & 63];
    *o++ = kAlphabet[v & 63];
  }
  if (const std::size_t rest = n - i; rest > 0) {
    // One left-over byte "f" (0x66) becomes 0x660000, whose top two groups are 25 and 32, giving
    // "Zg==".
    std::uint32_t v = std::uint32_t{p[i]} << 16;
    if (rest == 2) v |= std::uint32_t{p[i + 1]} << 8;
    *o++ = kAlphabet[(v >> 18) & 63];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    *o++ = '=';
  }
  return out;
}

}  // namespace

std::string base64_encode(std::span<const std::uint8_t> bytes) {
  return encode(bytes.data(), bytes.size());
}

std::string base64_encode(std::string_view bytes) {
  return encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

Result<std::vector<std::uint8_t>> base64_decode(std::string_view text) {
  if (text.size() % 4 != 0) {
    return Error{fmt::format("invalid Base64 length {}: not a multiple of 4", text.size())};
  }
  // Padding: at most two "=" and only at the very end.
  std::size_t pad = 0;
  // A non-empty text has at least four characters here, so reading the second last is in range.
  if (!text.empty() && text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t data_len = text.size() - pad;

  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t acc = 0;
  for (std::size_t i = 0; i < data_len; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::uint8_t v = kDecode[c];
    if (v == kInvalid) {
      // Any "=" met inside the data part is misplaced, since the closing ones were cut off by
      // data_len.
      if (c == '=') return Error{fmt::format("invalid Base64 padding at offset {}", i)};
      return Error{fmt::format("invalid Base64 character 0x{:02X} at offset {}", c, i)};
    }
    acc = (acc << 6) | v;
    if (i % 4 == 3) {
      out.push_back(static_cast<std::uint8_t>(acc >> 16));
      out.push_back(static_cast<std::uint8_t>(acc >> 8));
      out.push_back(static_cast<std::uint8_t>(acc));
      acc = 0;
    }
  }
  // The last group: 3 symbols carry 2 bytes (2 spare bits), 2 carry 1 byte
  // (4 spare bits); spare bits must be zero for the text to be canonical.
  if (pad == 1) {
    // "Zm8=" leaves 0x199BC in acc: the low two bits are zero, and the shifts by 10 and 2 give
    // 0x66 and 0x6F, "fo".
    if ((acc & 0x3) != 0) {
      return Error{fmt::format("invalid Base64 trailing bits at offset {}", data_len - 1)};
    }
    out.push_back(static_cast<std::uint8_t>(acc >> 10));
    out.push_back(static_cast<std::uint8_t>(acc >> 2));
  } else if (pad == 2) {
    // "Zg==" leaves 0x660, which gives 0x66; "Zh==" leaves 0x661 and is refused.
    if ((acc & 0xF) != 0) {
      return Error{fmt::format("invalid Base64 trailing bits at offset {}", data_len - 1)};
    }
    out.push_back(static_cast<std::uint8_t>(acc >> 4));
  }
  return out;
}

}  // namespace qm
