// The records long lists are made of, written straight to text, read
// exactly as the library's compact dump of their value: the page's rows, and
// every piece cut from them, are that text.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/json_write.h"
#include "stores/menu_records.h"
#include "stores/orders_db.h"

namespace qm {
namespace {

// Gives the compact one-line form with non-ASCII text left as UTF-8. The replace handler turns
// invalid bytes into U+FFFD; the default strict handler would throw on the \xff that dish() puts
// in a name.
std::string dump(const OJson& j) { return j.dump(-1, ' ', false, OJson::error_handler_t::replace); }

// Varies with i so that seven rows mix the awkward cases: odd rows hold quotes that need escaping,
// even rows multi-byte text ending in an invalid byte, and rows 0, 3 and 6 have no description.
stores::MenuItem dish(int i) {
  stores::MenuItem m;
  m.id = 5000 - i;
  m.server_id = i + 1;
  m.s_no = i;
  m.dish_name = i % 2 ? "Paneer \"Tikka\" " + std::to_string(i) : "पनीर टिक्का \xff";
  m.category = "Starters";
  m.description =
      i % 3 ? std::optional<std::string>("Char-grilled\ncottage cheese") : std::nullopt;
  // A whole double must keep its fraction in the text (180.0, not 180), while 99.99 needs its
  // shortest exact digits.
  m.price = i % 2 ? 180.0 : 99.99;
  m.availability_status = "1";
  m.food_type = "veg";
  m.created_at = "2026-12-17T10:00:00+00:00";
  m.is_combo = i % 2 == 0;
  m.synced = true;
  return m;
}

stores::OfflineOrder order(int i) {
  stores::OfflineOrder o;
  o.temp_id = "offline_" + std::to_string(i);
  // This is JSON held as a plain string, so its own quotes are escaped once more in the record's
  // text.
  o.order_data = R"({"items":[{"name":"Masala Chai","qty":2}],"note":"₹ less sugar"})";
  o.status = "pending_create";
  o.timestamp = 1'797'000'000'000LL + i;
  o.retry_count = i;
  o.total_amount = 390.5 + i;
  o.item_count = 3;
  o.table_no = i % 2 ? std::optional<std::string>("T4") : std::nullopt;
  o.bill_round_off = -0.25;
  o.bill_service_charge = 10.0;
  o.is_finalized = i % 2 == 0;
  o.kot_printed = std::nullopt;
  return o;
}

TEST(ListText, RecordsAreTheirValuesDumpAndEachRowIsFoundWhereItStarts) {
  std::vector<stores::MenuItem> dishes;
  std::vector<stores::OfflineOrder> orders;
  for (int i = 0; i < 7; ++i) {
    dishes.push_back(dish(i));
    orders.push_back(order(i));
  }
  const auto check = [](const auto& rows) {
    const ListText list = list_text(rows);
    EXPECT_EQ(list.text, dump(OJson(rows)));
    // A size mismatch leaves the lambda here, before the loop indexes starts by row number.
    ASSERT_EQ(list.starts.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string row = dump(OJson(rows[i]));
      EXPECT_EQ(list.text.compare(list.starts[i], row.size(), row), 0) << "row " << i;
    }
  };
  check(dishes);
  check(orders);
  check(std::vector<stores::MenuItem>{});
  // The literal pins the empty form without relying on the library's dump.
  EXPECT_EQ(list_text(std::vector<stores::MenuItem>{}).text, "[]");
}

}  // namespace
}  // namespace qm
