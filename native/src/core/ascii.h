// ASCII letter case, independent of the process locale: only the letters
// A–Z change; every other byte, UTF-8 sequences included, stays as it is.
// For the names and words the protocols and the page fix in ASCII (URL
// schemes and hosts, header names, file extensions, printer keywords),
// where a locale's own mapping could change a byte the peer sent.
#pragma once

#include <string>
#include <string_view>

namespace qm {

/// `c` lower-cased if it is one of A–Z, else unchanged.
constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// The text with A–Z lower-cased.
std::string ascii_lower(std::string_view text);

/// Whether the two texts are equal once A–Z are lower-cased.
bool ascii_equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace qm
