// The page's answers as text, and the rest of long list answers held for the
// page to collect piece by piece.
//
// A long list read at once stalls both sides: the window's thread hands the
// whole text over in one go and the page builds every row in one task. So a
// list whose text passes `kPieceBytes` is answered with its first rows and a
// ticket; the page then asks for the remaining pieces, a few at a time, and
// the window draws between them. Every piece is cut between two rows of the very
// text one encoding gives, so the rows the page puts together are the same.
// A list already written as text (`ListText`) is cut as it is.
//
// Thread-safety: every member may be called from any thread.
#pragma once

#include <cstddef>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/json.h"
#include "core/json_write.h"
#include "core/result.h"

namespace qm {

/// The answer as the page reads it, {"ok":true,"value":…} or
/// {"ok":false,"error":"…"}, in one piece.
std::string reply_text(const Result<OJson>& r);

/// {"ok":true,"value":…} around a value already encoded.
std::string ok_reply(std::string_view value_text);

class ReplyPieces {
 public:
  /// A list answer whose text passes this is answered in pieces of at least
  /// this size, each cut between two rows.
  static constexpr std::size_t kPieceBytes = 256 * 1024;
  /// Long answers held at once; a new one drops the oldest, so a page that
  /// never collects (it was reloaded meanwhile) cannot make the host grow.
  static constexpr std::size_t kHeldAnswers = 8;

  /// The answer's text. A long list gives {"ok":true,"value":[first rows],
  /// "more":{"ticket":"…","count":N}}, with N pieces kept under the ticket.
  std::string answer(const Result<OJson>& r);
  /// The same for a list already written as text.
  std::string answer(const Result<ListText>& r);

  /// The next piece held under `ticket` (a JSON array of rows), in order;
  /// none when the ticket is unknown or used up.
  std::optional<std::string> take(const std::string& ticket);

  /// Drops every held piece (the page was left or reloaded).
  void clear();

 private:
  std::mutex mutex_;
  std::list<std::pair<std::string, std::deque<std::string>>> held_;
  unsigned long long next_ = 0;
};

}  // namespace qm
