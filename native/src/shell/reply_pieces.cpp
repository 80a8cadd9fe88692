#include "shell/reply_pieces.h"

#include <fmt/format.h>

namespace qm {
namespace {

std::string dump(const OJson& j) { return j.dump(-1, ' ', false, OJson::error_handler_t::replace); }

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

std::string ReplyPieces::answer(const Result<OJson>& r) {
  if (!r.ok() || !r.value().is_array() || r.value().size() < 2) return reply_text(r);
  // The compact text of a list is "[" row "," row … "]": cutting at the
  // commas between rows gives pieces that are lists themselves.
  std::deque<std::string> pieces;
  std::string piece;
  for (const auto& row : r.value()) {
    piece += piece.empty() ? '[' : ',';
    piece += dump(row);
    if (piece.size() >= kPieceBytes) {
      piece += ']';
      pieces.push_back(std::move(piece));
      piece.clear();
    }
  }
  if (!piece.empty()) pieces.push_back(std::move(piece += ']'));
  if (pieces.size() == 1) return ok_reply(pieces.front());
  std::string first = std::move(pieces.front());
  pieces.pop_front();
  const std::size_t count = pieces.size();
  std::string ticket;
  {
    // Only the page's own bridge can ask for a piece, so a count will do.
    const std::lock_guard lock(mutex_);
    ticket = std::to_string(++next_);
    if (held_.size() >= kHeldAnswers) held_.pop_front();
    held_.emplace_back(ticket, std::move(pieces));
  }
  return fmt::format(R"({{"ok":true,"value":{},"more":{{"ticket":"{}","count":{}}}}})", first,
                     ticket, count);
}

std::optional<std::string> ReplyPieces::take(const std::string& ticket) {
  const std::lock_guard lock(mutex_);
  for (auto it = held_.begin(); it != held_.end(); ++it) {
    if (it->first != ticket) continue;
    std::string piece = std::move(it->second.front());
    it->second.pop_front();
    if (it->second.empty()) held_.erase(it);
    return piece;
  }
  return std::nullopt;
}

void ReplyPieces::clear() {
  const std::lock_guard lock(mutex_);
  held_.clear();
}

}  // namespace qm
