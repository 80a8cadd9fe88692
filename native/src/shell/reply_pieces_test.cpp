#include "shell/reply_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stores/orders_db.h"

namespace qm {
namespace {

std::string dump(const OJson& j) { return j.dump(-1, ' ', false, OJson::error_handler_t::replace); }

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

// The whole answer as the page puts it together: the first rows, then each
// piece taken under the ticket.
struct Collected {
  OJson first;
  std::vector<std::string> pieces;
};

template <class Answer>
Collected collect(ReplyPieces& held, const Answer& r) {
  Collected c{OJson::parse(held.answer(r)), {}};
  if (!c.first.contains("more")) return c;
  const auto ticket = c.first["more"]["ticket"].get<std::string>();
  for (int i = 0; i < c.first["more"]["count"].get<int>(); ++i) {
    auto piece = held.take(ticket);
    if (!piece) break;
    c.pieces.push_back(std::move(*piece));
  }
  return c;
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
  for (const Case& c : cases) EXPECT_EQ(held.answer(c.result), reply_text(c.result)) << c.name;
  EXPECT_EQ(reply_text(Error{"no \"such\" thing"}), R"({"ok":false,"error":"no \"such\" thing"})");
}

TEST(ReplyPieces, LongListComesInPiecesCutBetweenRowsOfTheOneEncoding) {
  const OJson rows = orders(2000);
  const std::string whole = dump(rows);
  ReplyPieces held;
  const Collected c = collect(held, rows);
  ASSERT_TRUE(c.first["ok"].get<bool>());
  ASSERT_EQ(c.pieces.size(), c.first["more"]["count"].get<std::size_t>());
  ASSERT_GE(c.pieces.size(), 3u);

  // Joined at the cuts, the pieces are the very text of one encoding.
  std::string joined = dump(c.first["value"]);
  for (const auto& piece : c.pieces) {
    EXPECT_GE(piece.size(), 2u);
    EXPECT_EQ(piece.front(), '[');
    EXPECT_EQ(piece.back(), ']');
    joined.pop_back();
    joined += ',' + piece.substr(1);
  }
  EXPECT_EQ(joined, whole);
  // Each piece but the last is at least one piece long; all are lists of rows.
  EXPECT_GE(dump(c.first["value"]).size(), ReplyPieces::kPieceBytes);
  for (std::size_t i = 0; i + 1 < c.pieces.size(); ++i) {
    EXPECT_GE(c.pieces[i].size(), ReplyPieces::kPieceBytes);
  }
  for (const auto& piece : c.pieces) EXPECT_TRUE(OJson::parse(piece).is_array());
  // Used up: the ticket gives nothing more.
  EXPECT_FALSE(held.take(c.first["more"]["ticket"].get<std::string>()));
}

TEST(ReplyPieces, AListWrittenAsTextIsAnsweredAsItsValueWouldBe) {
  // The same orders, once as rows of text and once as a value: the page
  // gets the same answers and the same pieces.
  const auto orders_of = [](int count) {
    std::vector<stores::OfflineOrder> rows;
    for (int i = 0; i < count; ++i) {
      stores::OfflineOrder o;
      o.temp_id = "offline_" + std::to_string(i);
      o.order_data = std::string(600, 'x') + " \"₹\" 🍛 \xff";
      o.status = "pending_create";
      o.timestamp = 1'797'000'000'000LL + i;
      o.total_amount = 390.5 + i;
      o.kot_printed = i % 2 == 0;
      rows.push_back(std::move(o));
    }
    return rows;
  };
  for (const int count : {0, 1, 20, 2000}) {
    const auto rows = orders_of(count);
    ReplyPieces as_text;
    ReplyPieces as_value;
    const Collected text = collect(as_text, Result<ListText>(list_text(rows)));
    const Collected value = collect(as_value, Result<OJson>(OJson(rows)));
    EXPECT_EQ(text.first, value.first) << count << " rows";
    EXPECT_EQ(text.pieces, value.pieces) << count << " rows";
    if (count == 2000) {
      EXPECT_GE(text.pieces.size(), 3u);
    }
  }
  ReplyPieces held;
  EXPECT_EQ(held.answer(Result<ListText>(Error{"Failed to fetch orders: disk I/O error"})),
            reply_text(Error{"Failed to fetch orders: disk I/O error"}));
}

TEST(ReplyPieces, TicketsAreOwnAndHeldOnlyWhileThePageCanCollect) {
  ReplyPieces held;
  const OJson rows = orders(1000);
  const auto ticket_of = [&](const std::string& text) {
    return OJson::parse(text)["more"]["ticket"].get<std::string>();
  };
  const std::string a = ticket_of(held.answer(rows));
  const std::string b = ticket_of(held.answer(rows));
  EXPECT_NE(a, b);
  EXPECT_FALSE(held.take("999"));
  EXPECT_FALSE(held.take(""));

  // Each ticket gives its own pieces in order.
  const auto first_of_b = held.take(b);
  ASSERT_TRUE(first_of_b);
  const auto first_of_a = held.take(a);
  ASSERT_TRUE(first_of_a);
  EXPECT_EQ(*first_of_a, *first_of_b);

  // A page that never collects loses its oldest answers, not the host its
  // memory; a page that was left loses them all.
  std::vector<std::string> tickets;
  for (std::size_t i = 0; i < ReplyPieces::kHeldAnswers; ++i) {
    tickets.push_back(ticket_of(held.answer(rows)));
  }
  EXPECT_FALSE(held.take(a));
  EXPECT_FALSE(held.take(b));
  EXPECT_TRUE(held.take(tickets.front()));
  held.clear();
  for (const auto& t : tickets) EXPECT_FALSE(held.take(t));
}

}  // namespace
}  // namespace qm
