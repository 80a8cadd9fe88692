// UTF-8 checks for bodies and paths handed to the page.
//
// Validity is the strict form of RFC 3629: no overlong forms, no UTF-16
// surrogates (U+D800–U+DFFF), nothing above U+10FFFF, no truncated sequence.
// Only such text can go into a JSON answer unchanged.
//
// Thread-safety: pure functions.
#pragma once

#include <string>
#include <string_view>

namespace qm::http {

bool is_valid_utf8(std::string_view bytes);

/// The bytes with each maximal invalid sequence replaced by U+FFFD.
std::string to_utf8_lossy(std::string_view bytes);

}  // namespace qm::http
