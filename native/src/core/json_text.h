// Repairs of JSON text before it is parsed.
//
// A JavaScript string may hold a lone UTF-16 surrogate (a note cut in the
// middle of an emoji). JSON.stringify writes it as an escape ("\ud83d") that
// no UTF-8 JSON reader accepts, so a whole message would be lost for one
// broken character.
#pragma once

#include <string>

namespace qm {

/// `text` with every escaped surrogate that is not half of a pair replaced
/// by "\ufffd" (U+FFFD, the replacement character); pairs, other escapes and
/// everything outside strings are left as they are. Text that does not parse
/// as JSON stays text that does not parse.
std::string replace_lone_surrogates(std::string text);

}  // namespace qm
