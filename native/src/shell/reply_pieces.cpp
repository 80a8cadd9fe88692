#include "shell/reply_pieces.h"

#include <fmt/format.h>

#include <vector>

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
  return answer(list_text(r.value().get_ref<const OJson::array_t&>()));
}

std::string ReplyPieces::answer(const Result<ListText>& r) {
  if (!r.ok()) return reply_text(Error{r.error()});
  const std::string& text = r.value().text;
  const std::vector<std::size_t>& starts = r.value().starts;
  if (starts.size() < 2) return ok_reply(text);
  // The compact text of a list is "[" row "," row … "]": cutting at the
  // commas between rows gives pieces that are lists themselves. A piece
  // takes rows until it has `kPieceBytes`, its "[" counted.
  std::deque<std::string> pieces;
  std::size_t from = 0;  // the piece's first row
  for (std::size_t row = 0; row < starts.size(); ++row) {
    const std::size_t end = row + 1 < starts.size() ? starts[row + 1] - 1 : text.size() - 1;
    if (end - starts[from] + 1 < kPieceBytes && row + 1 < starts.size()) continue;
    std::string piece = "[";
    piece.append(text, starts[from], end - starts[from]);
    piece += ']';
    pieces.push_back(std::move(piece));
    from = row + 1;
  }
  if (pieces.size() == 1) return ok_reply(text);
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
