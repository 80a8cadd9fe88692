// The page's answers as text, and the rest of long list answers handed to
// the page piece by piece.
//
// A long list read at once stalls both sides: the window's thread hands the
// whole text over in one go and the page builds every row in one task. So a
// list whose text passes `kPieceBytes` is answered with its first rows and a
// ticket; the page then asks for the remaining pieces, a few at a time, and
// the window draws between them. The first rows leave as soon as they are
// encoded and the rest is encoded on a thread of its own while the page
// reads them, so the two sides work side by side and the caller's thread
// (which may be the one reading the page's messages) is free at once. Every
// piece is cut between two rows of the very text one encoding gives, so the
// rows the page puts together are the same.
//
// Thread-safety: every member may be called from any thread.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>

#include <asio/thread_pool.hpp>

#include "core/json.h"
#include "core/result.h"

namespace qm {

/// The answer as the page reads it, {"ok":true,"value":…} or
/// {"ok":false,"error":"…"}, in one piece.
std::string reply_text(const Result<OJson>& r);

/// {"ok":true,"value":…} around a value already encoded.
std::string ok_reply(std::string_view value_text);

class ReplyPieces {
 public:
  /// Hands one answer's text to the page; called once per answer, from any
  /// thread.
  using Send = std::function<void(std::string)>;

  /// A list answer whose text passes this is answered in pieces of at least
  /// this size, each cut between two rows.
  static constexpr std::size_t kPieceBytes = 256 * 1024;
  /// Long answers held at once; a new one drops the oldest, so a page that
  /// never collects (it was reloaded meanwhile) cannot make the host grow.
  static constexpr std::size_t kHeldAnswers = 8;

  /// Answers `r` through `send`. A long list is answered with
  /// {"ok":true,"value":[first rows],"more":{"ticket":"…","rows":N}}, N
  /// being the whole list's rows, sent as soon as those first rows are
  /// encoded; the rest is then encoded into pieces kept under the ticket.
  void answer(Result<OJson> r, const Send& send);

  /// Hands the next piece kept under `ticket` to `send` as
  /// {"ok":true,"value":[rows]}, in order: at once when it is encoded, else
  /// as soon as it is. A ticket unknown, used up or dropped is answered
  /// with an error.
  void take(const std::string& ticket, Send send);

  /// Drops every held answer (the page was left or reloaded); asks still
  /// waiting for a piece are answered with an error.
  void clear();

 private:
  struct Held {
    std::string ticket;
    std::deque<std::string> pieces;  // encoded, not yet asked for
    std::deque<Send> asks;           // asked for, not yet encoded
    bool encoded = false;            // every piece is in `pieces` or handed on
  };

  std::string open();
  void encode_rest(const OJson& rows, std::size_t from, const std::string& ticket);
  bool hand_on(const std::string& ticket, std::string piece);
  void close(const std::string& ticket);

  std::mutex mutex_;
  std::list<Held> held_;
  unsigned long long next_ = 0;
  // Declared last: stopped first, while what it writes to still stands.
  asio::thread_pool encoder_{1};
};

}  // namespace qm
