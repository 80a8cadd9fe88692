#include "shell/reply_pieces.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

std::string dump(const OJson& j) { return j.dump(-1, ' ', false, OJson::error_handler_t::replace); }

const std::string kNotHeld = R"({"ok":false,"error":"the rest of this answer is no longer held"})";

// `count` order rows of about 700 bytes, with text outside ASCII, a quote
// and bytes that are not UTF-8, so every cut falls among the awkward cases.
OJson orders(int count) {
  OJson rows = OJson::array();
  for (int i = 0; i < count; ++i) {
    rows.push_back({{"temp_id", "offline_" + std::to_string(i)},
                    {"order_data", std::string(600, 'x') + " \"₹\" 🍛 \xff"},
                    {"total_amount", 390.5 + i},
                    {"kot_printed", i % 2 == 0},
                    {"table_no", nullptr}});
  }
  return rows;
}

// What the page is handed, in the order it was handed; safe from any thread.
struct Inbox {
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<std::string> texts;
  ReplyPieces::Send send() {
    return [this](std::string text) {
      const std::lock_guard lock(mutex);
      texts.push_back(std::move(text));
      arrived.notify_all();
    };
  }
  std::vector<std::string> all() {
    const std::lock_guard lock(mutex);
    return texts;
  }
  /// The texts once `count` have come, or what came in ten seconds.
  std::vector<std::string> wait_for(std::size_t count) {
    std::unique_lock lock(mutex);
    arrived.wait_for(lock, std::chrono::seconds(10), [&] { return texts.size() >= count; });
    return texts;
  }
};

// The one answer `held` gives for `r`.
std::string answer_of(ReplyPieces& held, const Result<OJson>& r) {
  Inbox inbox;
  held.answer(r, inbox.send());
  const auto texts = inbox.all();
  EXPECT_EQ(texts.size(), 1u);
  return texts.empty() ? "" : texts.front();
}

std::string ticket_of(const std::string& text) {
  return OJson::parse(text)["more"]["ticket"].get<std::string>();
}

// The first rows with each later piece's rows joined on at the cut, which
// is the whole list's text when nothing was lost or moved.
std::string joined(const std::string& first, const std::vector<std::string>& pieces) {
  std::string text = dump(OJson::parse(first)["value"]);
  for (const auto& piece : pieces) {
    const OJson reply = OJson::parse(piece);
    EXPECT_TRUE(reply["ok"].get<bool>()) << piece.substr(0, 200);
    const std::string rows = dump(reply["value"]);
    text.pop_back();
    text += ',' + rows.substr(1);
  }
  return text;
}

TEST(ReplyPieces, ShortAnswersAreTheWholeTextAsBefore) {
  struct Case {
    const char* name;
    Result<OJson> result;
  };
  const Case cases[] = {
      {"an error", Error{"Failed to fetch orders: disk I/O error"}},
      {"an object", OJson{{"restaurant_name", "Quill Cafe"}}},
      {"null", OJson(nullptr)},
      {"an empty list", OJson::array()},
      {"a list under one piece", orders(20)},
      {"one long row", OJson::array({std::string(ReplyPieces::kPieceBytes * 2, 'a')})},
  };
  ReplyPieces held;
  for (const Case& c : cases) EXPECT_EQ(answer_of(held, c.result), reply_text(c.result)) << c.name;
  EXPECT_EQ(reply_text(Error{"no \"such\" thing"}), R"({"ok":false,"error":"no \"such\" thing"})");
}

TEST(ReplyPieces, LongListComesInPiecesCutBetweenRowsOfTheOneEncoding) {
  const OJson rows = orders(2000);
  ReplyPieces held;
  const std::string first = answer_of(held, rows);
  const OJson reply = OJson::parse(first);
  ASSERT_TRUE(reply["ok"].get<bool>());
  EXPECT_EQ(reply["more"]["rows"].get<std::size_t>(), rows.size());
  EXPECT_GE(dump(reply["value"]).size(), ReplyPieces::kPieceBytes);

  // Taken one at a time, each ask answered before the next is made.
  const std::string ticket = ticket_of(first);
  Inbox inbox;
  std::size_t got = reply["value"].size();
  while (got < rows.size() && inbox.all().size() < 20) {
    const std::size_t asked = inbox.all().size() + 1;
    held.take(ticket, inbox.send());
    const auto texts = inbox.wait_for(asked);
    ASSERT_EQ(texts.size(), asked);
    got += OJson::parse(texts.back())["value"].size();
  }
  const auto pieces = inbox.all();
  ASSERT_GE(pieces.size(), 3u);
  EXPECT_EQ(joined(first, pieces), dump(rows));
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    EXPECT_GE(pieces[i].size(), ReplyPieces::kPieceBytes) << "piece " << i;
  }
  // Used up: the ticket gives nothing more.
  held.take(ticket, inbox.send());
  EXPECT_EQ(inbox.wait_for(pieces.size() + 1).back(), kNotHeld);
}

TEST(ReplyPieces, PiecesAskedForBeforeTheyAreEncodedAreHandedOnInOrder) {
  // The page asks for more as soon as the first rows reach it, while the
  // host is still encoding the rest; and a few asks too many are on their
  // way when the last row is in. Several rounds, since the asks and the
  // encoding meet at different points each time.
  const OJson rows = orders(2000);
  for (int round = 0; round < 5; ++round) {
    ReplyPieces held;
    Inbox first;
    Inbox pieces;
    held.answer(rows, [&](std::string text) {
      for (int i = 0; i < 12; ++i) held.take(ticket_of(text), pieces.send());
      first.send()(std::move(text));
    });
    auto texts = pieces.wait_for(12);
    ASSERT_EQ(texts.size(), 12u);
    std::size_t used = 0;
    while (used < texts.size() && texts[used] != kNotHeld) ++used;
    ASSERT_GE(used, 3u);
    for (std::size_t i = used; i < texts.size(); ++i) EXPECT_EQ(texts[i], kNotHeld) << i;
    texts.resize(used);
    EXPECT_EQ(joined(first.all().front(), texts), dump(rows)) << "round " << round;
  }
}

TEST(ReplyPieces, TicketsAreOwnAndHeldOnlyWhileThePageCanCollect) {
  ReplyPieces held;
  const OJson rows = orders(1000);
  const std::string a = ticket_of(answer_of(held, rows));
  const std::string b = ticket_of(answer_of(held, rows));
  EXPECT_NE(a, b);
  Inbox refused;
  held.take("999", refused.send());
  held.take("", refused.send());
  EXPECT_EQ(refused.all(), (std::vector<std::string>{kNotHeld, kNotHeld}));

  // Each ticket gives its own pieces in order.
  Inbox of_a;
  Inbox of_b;
  held.take(b, of_b.send());
  held.take(a, of_a.send());
  EXPECT_EQ(of_a.wait_for(1), of_b.wait_for(1));
  EXPECT_NE(of_a.all().front(), kNotHeld);

  // A page that never collects loses its oldest answers, not the host its
  // memory; a page that was left loses them all.
  std::vector<std::string> tickets;
  for (std::size_t i = 0; i < ReplyPieces::kHeldAnswers; ++i) {
    tickets.push_back(ticket_of(answer_of(held, rows)));
  }
  Inbox late;
  held.take(a, late.send());
  held.take(b, late.send());
  held.take(tickets.front(), late.send());
  ASSERT_EQ(late.wait_for(3).size(), 3u);
  EXPECT_EQ(late.all()[0], kNotHeld);
  EXPECT_EQ(late.all()[1], kNotHeld);
  EXPECT_NE(late.all()[2], kNotHeld);
  held.clear();
  Inbox cleared;
  for (const auto& t : tickets) held.take(t, cleared.send());
  EXPECT_EQ(cleared.all(), std::vector<std::string>(tickets.size(), kNotHeld));
}

TEST(ReplyPieces, AsksWaitingForAPieceAreAnsweredWhenTheirAnswerIsDropped) {
  // Whatever drops an answer still being encoded, the asks waiting on it
  // are answered, so the page's call ends with an error instead of never.
  struct Case {
    const char* name;
    std::function<void(ReplyPieces&)> drop;
  };
  const OJson rows = orders(1000);
  const Case cases[] = {
      {"the page was left", [](ReplyPieces& held) { held.clear(); }},
      {"too many long answers",
       [&](ReplyPieces& held) {
         for (std::size_t i = 0; i < ReplyPieces::kHeldAnswers; ++i) answer_of(held, rows);
       }},
  };
  for (const Case& c : cases) {
    ReplyPieces held;
    Inbox waiting;
    held.answer(rows, [&](std::string text) {
      held.take(ticket_of(text), waiting.send());
      c.drop(held);
    });
    EXPECT_EQ(waiting.wait_for(1), std::vector<std::string>{kNotHeld}) << c.name;
  }
}

}  // namespace
}  // namespace qm
