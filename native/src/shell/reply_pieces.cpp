#include "shell/reply_pieces.h"

#include <fmt/format.h>

#include <asio/post.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace qm {
namespace {

constexpr std::string_view kNotHeld = "the rest of this answer is no longer held";

std::string dump(const OJson& j) { return j.dump(-1, ' ', false, OJson::error_handler_t::replace); }

// Answers asks that will get no piece; called with no lock held, since a
// send may run anything.
void refuse(std::vector<ReplyPieces::Send> asks) {
  const std::string text = reply_text(Error{std::string(kNotHeld)});
  for (const auto& ask : asks) ask(text);
}

template <class Asks>
void move_into(std::vector<ReplyPieces::Send>& to, Asks& from) {
  for (auto& ask : from) to.push_back(std::move(ask));
  from.clear();
}

}  // namespace

std::string reply_text(const Result<OJson>& r) {
  if (!r.ok()) return R"({"ok":false,"error":)" + dump(OJson(r.error())) + "}";
  return ok_reply(dump(r.value()));
}

std::string ok_reply(std::string_view value_text) {
  std::string text = R"({"ok":true,"value":)";
  text.reserve(text.size() + value_text.size() + 1);
  text += value_text;
  text += '}';
  return text;
}

void ReplyPieces::answer(Result<OJson> r, const Send& send) {
  if (!r.ok() || !r.value().is_array() || r.value().size() < 2) return send(reply_text(r));
  // The compact text of a list is "[" row "," row … "]": cutting at the
  // commas between rows gives pieces that are lists themselves.
  const OJson& rows = r.value();
  std::string piece;
  std::size_t next = 0;
  while (next < rows.size() && piece.size() < kPieceBytes) {
    piece += piece.empty() ? '[' : ',';
    piece += dump(rows[next++]);
  }
  piece += ']';
  if (next == rows.size()) return send(ok_reply(piece));

  std::string ticket = open();
  send(fmt::format(R"({{"ok":true,"value":{},"more":{{"ticket":"{}","rows":{}}}}})", piece,
                   ticket, rows.size()));
  asio::post(encoder_, [this, rows = std::move(r).value(), next, ticket = std::move(ticket)] {
    encode_rest(rows, next, ticket);
  });
}

void ReplyPieces::encode_rest(const OJson& rows, std::size_t from, const std::string& ticket) {
  std::string piece;
  for (std::size_t i = from; i < rows.size(); ++i) {
    piece += piece.empty() ? '[' : ',';
    piece += dump(rows[i]);
    if (piece.size() >= kPieceBytes) {
      // Dropped meanwhile (the page was left, or too many are held): the
      // rest is of no use to anyone.
      if (!hand_on(ticket, std::move(piece += ']'))) return;
      piece.clear();
    }
  }
  if (!piece.empty() && !hand_on(ticket, std::move(piece += ']'))) return;
  close(ticket);
}

std::string ReplyPieces::open() {
  std::vector<Send> dropped;
  std::string ticket;
  {
    // Only the page's own bridge can ask for a piece, so a count will do.
    const std::lock_guard lock(mutex_);
    ticket = std::to_string(++next_);
    if (held_.size() >= kHeldAnswers) {
      move_into(dropped, held_.front().asks);
      held_.pop_front();
    }
    held_.push_back(Held{ticket, {}, {}, false});
  }
  refuse(std::move(dropped));
  return ticket;
}

bool ReplyPieces::hand_on(const std::string& ticket, std::string piece) {
  Send ask;
  {
    const std::lock_guard lock(mutex_);
    auto it = held_.begin();
    while (it != held_.end() && it->ticket != ticket) ++it;
    if (it == held_.end()) return false;
    if (it->asks.empty()) {
      it->pieces.push_back(std::move(piece));
      return true;
    }
    ask = std::move(it->asks.front());
    it->asks.pop_front();
  }
  ask(ok_reply(piece));
  return true;
}

void ReplyPieces::close(const std::string& ticket) {
  std::vector<Send> unanswerable;
  {
    const std::lock_guard lock(mutex_);
    auto it = held_.begin();
    while (it != held_.end() && it->ticket != ticket) ++it;
    if (it == held_.end()) return;
    it->encoded = true;
    // Asks still waiting now are past the last piece.
    move_into(unanswerable, it->asks);
    if (it->pieces.empty()) held_.erase(it);
  }
  refuse(std::move(unanswerable));
}

void ReplyPieces::take(const std::string& ticket, Send send) {
  std::optional<std::string> piece;
  {
    const std::lock_guard lock(mutex_);
    auto it = held_.begin();
    while (it != held_.end() && it->ticket != ticket) ++it;
    if (it != held_.end() && it->pieces.empty()) {
      // Still being encoded: answered when the piece is.
      it->asks.push_back(std::move(send));
      return;
    }
    if (it != held_.end()) {
      piece = std::move(it->pieces.front());
      it->pieces.pop_front();
      if (it->pieces.empty() && it->encoded) held_.erase(it);
    }
  }
  if (!piece) {
    std::vector<Send> refused;
    refused.push_back(std::move(send));
    return refuse(std::move(refused));
  }
  send(ok_reply(*piece));
}

void ReplyPieces::clear() {
  std::vector<Send> waiting;
  {
    const std::lock_guard lock(mutex_);
    for (auto& held : held_) move_into(waiting, held.asks);
    held_.clear();
  }
  refuse(std::move(waiting));
}

}  // namespace qm
