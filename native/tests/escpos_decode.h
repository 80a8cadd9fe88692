// Test helper: ESC/POS bytes as readable text, so layout tests can compare a
// whole document at a glance.
//
// Known commands become tags in braces, line feeds stay "\n", printable
// bytes (UTF-8 included) pass as they are, and any other control byte shows
// as {xNN}:
//   1B 40 {init}        1B 61 00/01/02 {left}/{center}/{right}
//   1B 45 01/00 {bold}/{/bold}   1D 21 11 {2x}   1D 21 00 {1x}
//   1D 56 42 00 {feed-cut}       1D 56 01 {cut}
//   1D 76 30 00 xL xH yL yH data {raster WxH} (W in bytes, H in dots; the
//   dot bytes are skipped)
// An unknown or truncated command shows its first byte as {xNN} and decoding
// goes on with the next byte, so nothing is silently dropped.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm::testing_escpos {

inline std::string decode(std::span<const std::uint8_t> b) {
  struct Tag {
    std::array<std::uint8_t, 4> seq;
    std::size_t size;
    const char* text;
  };
  static constexpr Tag kTags[] = {
      {{0x1B, '@'}, 2, "{init}"},
      {{0x1B, 'a', 0}, 3, "{left}"},
      {{0x1B, 'a', 1}, 3, "{center}"},
      {{0x1B, 'a', 2}, 3, "{right}"},
      {{0x1B, 'E', 1}, 3, "{bold}"},
      {{0x1B, 'E', 0}, 3, "{/bold}"},
      {{0x1D, '!', 0x11}, 3, "{2x}"},
      {{0x1D, '!', 0}, 3, "{1x}"},
      {{0x1D, 'V', 0x42, 0}, 4, "{feed-cut}"},
      {{0x1D, 'V', 1}, 3, "{cut}"},
  };
  static constexpr std::array<std::uint8_t, 4> kRaster = {0x1D, 'v', 0x30, 0};
  const std::size_t n = b.size();
  auto at = [&](std::size_t i, const std::uint8_t* seq, std::size_t size) {
    return i + size <= n && std::equal(seq, seq + size, b.begin() + static_cast<std::ptrdiff_t>(i));
  };

  std::string out;
  for (std::size_t i = 0; i < n;) {
    const Tag* tag = std::find_if(std::begin(kTags), std::end(kTags),
                                  [&](const Tag& t) { return at(i, t.seq.data(), t.size); });
    if (tag != std::end(kTags)) {
      out += tag->text;
      i += tag->size;
      continue;
    }
    if (at(i, kRaster.data(), kRaster.size()) && i + 8 <= n) {
      const std::size_t w = b[i + 4] | (b[i + 5] << 8);
      const std::size_t h = b[i + 6] | (b[i + 7] << 8);
      if (i + 8 + w * h <= n) {
        out += fmt::format("{{raster {}x{}}}", w, h);
        i += 8 + w * h;
        continue;
      }
    }
    const std::uint8_t c = b[i];
    if (c == 0x0A || (c >= 0x20 && c != 0x7F)) {
      out += static_cast<char>(c);
    } else {
      out += fmt::format("{{x{:02X}}}", c);
    }
    ++i;
  }
  return out;
}

/// Text as bytes, for building expected streams in tests.
inline std::span<const std::uint8_t> bytes_of(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

/// `n` blanks, for spelling out padded columns in expected lines.
inline std::string sp(std::size_t n) { return std::string(n, ' '); }

/// The lines of a decoded text (the piece after the last line feed too).
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
    lines.push_back(text.substr(start, nl - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

/// How many times `what` occurs in `text`, overlapping occurrences included.
inline std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

/// Lines joined with line feeds, the inverse of `lines_of`.
inline std::string join(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

}  // namespace qm::testing_escpos
