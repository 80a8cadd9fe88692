/*
 * Pins the JSON form of the menu records by comparing whole texts, so key order, nulls and number
 * format count as much as the values. Items are parsed from text, read with read_value and dumped
 * again; failures are compared with the full message. Nothing here touches a database.
 */
#include "stores/menu_records.h"

#include <gtest/gtest.h>

namespace qm::stores {
namespace {

// The adjacent raw strings join into one text without spaces, the form dump() gives. Here every
// optional member has a value.
constexpr const char* kFullItem =
    R"({"id":7,"server_id":70,"menu_id":1,"s_no":3,"dish_name":"Paneer Tikka",)"
    R"("category":"Starters","description":"Smoky","price":120.0,"dish_image":"p.jpg",)"
    R"("availability_status":"AVAILABLE","highlight_status":"BESTSELLER","is_combo":false,)"
    R"("is_mrp":true,"food_type":"veg","created_at":"2024-01-01T00:00:00+00:00",)"
    R"("updated_at":"2024-01-02T00:00:00+00:00","deleted":false,"synced":true})";

// The counterpart of kFullItem: all nine optional members are null.
constexpr const char* kMinimalItem =
    R"({"id":null,"server_id":null,"menu_id":null,"s_no":null,"dish_name":"Tea",)"
    R"("category":"Drinks","description":null,"price":12.5,"dish_image":null,)"
    R"("availability_status":"AVAILABLE","highlight_status":null,"is_combo":false,)"
    R"("is_mrp":false,"food_type":"veg","created_at":null,"updated_at":null,)"
    R"("deleted":false,"synced":false})";

// The streamed message is evaluated only when the expectation fails, so *err is not read from an
// empty result. A failure does not stop the caller, which goes on with the item as far as it was
// filled.
MenuItem read_item(const char* text) {
  MenuItem item;
  auto err = read_value(Json::parse(text), item);
  EXPECT_FALSE(err.has_value()) << *err;
  return item;
}

TEST(MenuItemJson, WritesAllKeysInColumnOrderAndReadsItBack) {
  for (const char* text : {kFullItem, kMinimalItem}) {
    const MenuItem item = read_item(text);
    EXPECT_EQ(OJson(item).dump(), text);
  }
  // A whole price keeps its fraction when written.
  EXPECT_EQ(read_item(kFullItem).price, 120.0);
}

TEST(MenuItemJson, OptionalKeysMayBeLeftOutAndUnknownKeysAreSkipped) {
  const MenuItem item = read_item(
      R"({"dish_name":"Tea","category":"Drinks","price":12.5,"availability_status":"AVAILABLE",)"
      R"("is_combo":false,"is_mrp":false,"food_type":"veg","deleted":false,"synced":false,)"
      R"("extra":{"nested":[1]}})");
  // The input leaves out the nine optional keys, yet the output equals the text with explicit
  // nulls: absent and null read the same.
  EXPECT_EQ(OJson(item).dump(), kMinimalItem);
}

TEST(MenuItemJson, ReadingFailuresNameTheProblem) {
  struct Case {
    const char* json;
    const char* error;
  };
  const std::string full = kFullItem;
  // Replaces the first occurrence in a copy of the full item. The searched text has to occur
  // there, otherwise replace throws out_of_range.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string s = full;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const std::string fraction_id = with(R"("id":7)", R"("id":7.5)");
  // This is 2^63, one more than the largest int64 value.
  const std::string huge_id = with(R"("id":7)", R"("id":9223372036854775808)");
  const std::string no_category = with(R"("category":"Starters",)", "");
  const std::string text_price = with(R"("price":120.0)", R"("price":"120")");
  const std::string null_flag = with(R"("deleted":false)", R"("deleted":null)");
  // The two array cases show the order of checks: "a" fails at the first element, before the
  // length matters, while two nulls are valid for id and server_id, so the missing 16 are
  // reported.
  for (const Case& c : {
           Case{R"("x")", "invalid type: string \"x\", expected struct MenuItem"},
           Case{R"(["a"])", "invalid type: string \"a\", expected i64"},
           Case{R"([null,null])", "invalid length 2, expected struct MenuItem with 18 elements"},
           Case{fraction_id.c_str(), "invalid type: floating point `7.5`, expected i64"},
           Case{huge_id.c_str(), "invalid value: integer `9223372036854775808`, expected i64"},
           Case{no_category.c_str(), "missing field `category`"},
           Case{text_price.c_str(), "invalid type: string \"120\", expected f64"},
           Case{null_flag.c_str(), "invalid type: null, expected a boolean"},
       }) {
    MenuItem item;
    auto err = read_value(Json::parse(c.json), item);
    ASSERT_TRUE(err.has_value()) << c.json;
    EXPECT_EQ(*err, c.error) << c.json;
  }
}

TEST(MenuItemJson, PositionalFormTakesTheEighteenValuesInOrder) {
  const MenuItem item = read_item(
      R"([null,5,null,null,"Tea","Drinks",null,10,null,"AVAILABLE",null,true,false,"veg",)"
      R"(null,null,false,true])");
  EXPECT_EQ(item.server_id, 5);
  // The whole number 10 at index 7 is accepted for the double price.
  EXPECT_EQ(item.price, 10.0);
  EXPECT_TRUE(item.is_combo);
  EXPECT_TRUE(item.synced);
}

TEST(MenuRecordsJson, QueueEntryAndStatusKeepTheirKeyOrder) {
  const MenuPendingChange change{
      3, 7, std::nullopt, "DELETE", R"({"id":7,"server_id":null})", "2024-01-01T00:00:00+00:00", 2};
  EXPECT_EQ(OJson(change).dump(),
            R"({"id":3,"item_id":7,"server_id":null,"operation":"DELETE",)"
            R"("data":"{\"id\":7,\"server_id\":null}","created_at":"2024-01-01T00:00:00+00:00",)"
            R"("retry_count":2})");
  EXPECT_EQ(OJson(MenuSyncStatus{}).dump(),
            R"({"pending_changes":0,"last_sync":null,"is_syncing":false})");
}

}  // namespace
}  // namespace qm::stores
