/*
 * Rewrites JSON text so that a surrogate escape without its partner becomes the escape of the
 * replacement character. A single pass tracks whether it is inside a string and copies everything
 * else unchanged. Each replacement is as long as the escape it replaces, so the text keeps its
 * length.
 */
#include "core/json_text.h"

#include <optional>
#include <string_view>

namespace qm {
namespace {

constexpr std::string_view kReplacement = "\\ufffd";

// The code unit of a "\uXXXX" escape starting at `at`, if there is one.
std::optional<unsigned> escape_at(std::string_view text, std::size_t at) {
  // The length test comes first, so a position at or past the end gives no escape instead of an
  // invalid read.
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return std::nullopt;
  unsigned unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const char c = text[i];
    unit <<= 4;
    if (c >= '0' && c <= '9') {
      unit |= static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      unit |= static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      unit |= static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
  }
  return unit;
}

// A high unit followed directly by a low one encodes a character above U+FFFF; either alone
// encodes none.
bool is_high(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string replace_lone_surrogates(std::string text) {
  // Nearly every message has no surrogate escape at all: leave it untouched.
  if (text.find("\\u") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  const std::string_view in = text;
  bool in_string = false;
  std::size_t i = 0;
  while (i < in.size()) {
    const char c = in[i];
    if (!in_string) {
      in_string = c == '"';
      out += c;
      ++i;
      continue;
    }
    if (c == '"') {
      in_string = false;
      out += c;
      ++i;
      continue;
    }
    if (c != '\\' || i + 1 >= in.size()) {
      out += c;
      ++i;
      continue;
    }
    const auto unit = escape_at(in, i);
    if (!unit) {  // another escape: copy both characters, so "\\" never starts one
      out.append(in.substr(i, 2));
      i += 2;
      continue;
    }
    if (is_high(*unit)) {
      if (const auto next = escape_at(in, i + 6); next && is_low(*next)) {
        out.append(in.substr(i, 12));
        i += 12;
        continue;
      }
      out += kReplacement;
    } else if (is_low(*unit)) {
      out += kReplacement;
    } else {
      out.append(in.substr(i, 6));
    }
    i += 6;
  }
  return out;
}

}  // namespace qm
