/*
 * Pins down how the print records are read from JSON, in two halves. The table-driven suite
 * compares the complete error text of each reading, because the page receives that text as it
 * stands. The tests after it look at the values held after a successful reading, above all the
 * difference between unset, empty and present. Both halves parse a JSON text and call the
 * read_value overload of the record type named as template argument.
 */
#include "printing/print_records.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

// An empty result stands for success. The signature is the same for every R, which lets ReadCase
// keep any instance as a plain function pointer; R appears in no parameter, so it must be written
// out at each use.
template <class R>
std::string read_error(const char* json) {
  R record;
  return read_value(Json::parse(json), record).value_or("");
}

template <class R>
R read_ok(const char* json) {
  R record;
  const auto err = read_value(Json::parse(json), record);
  // `*err` is evaluated only when the check fails, so an empty optional is never dereferenced. It
  // has to be EXPECT, since ASSERT cannot be used in a function that returns a value; after a
  // failure the caller gets a partly filled record.
  EXPECT_FALSE(err.has_value()) << *err;
  return record;
}

// A complete KOT record in keyed form with `extra` spliced in before the
// closing brace; keys may repeat nothing that `extra` adds.
constexpr const char* kKotBase =
    R"("order_number":"42","table_name":"T5","order_type":"DINE IN","order_time":"12:30",)"
    R"("items":[{"name":"Tea","quantity":2}])";

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. `json` is a std::string because some cases are joined from pieces at run time.
struct ReadCase {
  const char* name;
  std::string (*read)(const char*);
  std::string json;
  const char* expected;  // the reading's error text; "" when it succeeds
};

class RecordReading : public testing::TestWithParam<ReadCase> {};

// The whole text is compared, so a change of wording in the JSON reader shows up here as well.
TEST_P(RecordReading, GivesTheExactText) {
  EXPECT_EQ(GetParam().read(GetParam().json.c_str()), GetParam().expected);
}

std::string kot(const std::string& members) { return "{" + members + "}"; }

// Just the required members of a receipt, without braces, so that a case can append one optional
// member and close the object itself. Used alone it would read without error, which means that an
// error in such a case comes from the appended member.
const std::string kReceiptBase =
    R"("order_number":"1","order_type":"DINE IN","order_date":"d","items":[],)"
    R"("subtotal":1,"tax":0,"total":1)";

// The integer limits are tested one step outside: 4294967296 is 2^32 and 2147483648 is 2^31. A
// number written as a fraction or with an exponent is refused for an integer member even when
// whole, so 2.0 and 2e0 both fail. A wrong value wins over a missing field: the KOT with
// "items":"x" also lacks `order_time`, yet the text speaks of the string. Arrays must match in
// length exactly, so a KOT of 10 elements fails although the one left out is optional. An error
// inside a nested item comes out without naming the item.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, RecordReading,
    testing::Values(
        ReadCase{"kot_complete", read_error<PrintKOTData>, kot(kKotBase), ""},
        ReadCase{"kot_missing_table_name", read_error<PrintKOTData>,
                 R"({"order_number":"42","order_type":"DINE IN","order_time":"12:30","items":[]})",
                 "missing field `table_name`"},
        ReadCase{
            "kot_empty_table_name_accepted", read_error<PrintKOTData>,
            R"({"order_number":"42","table_name":"","order_type":"T","order_time":"t","items":[]})",
            ""},
        ReadCase{
            "kot_null_table_name", read_error<PrintKOTData>,
            R"({"order_number":"42","table_name":null,"order_type":"T","order_time":"t","items":[]})",
            "invalid type: null, expected a string"},
        ReadCase{"receipt_null_table_name_is_none", read_error<PrintReceiptData>,
                 "{" + kReceiptBase + R"(,"table_name":null})", ""},
        ReadCase{"kot_first_required_reported", read_error<PrintKOTData>,
                 R"({"table_name":"","order_type":"T","order_time":"t"})",
                 "missing field `order_number`"},
        ReadCase{"kot_wrong_type_before_missing", read_error<PrintKOTData>,
                 R"({"order_number":"1","table_name":"","order_type":"T","items":"x"})",
                 "invalid type: string \"x\", expected a sequence"},
        // Of two wrong values, the one under the key first in byte order.
        ReadCase{"kot_first_key_in_byte_order", read_error<PrintKOTData>,
                 R"({"table_name":5,"order_number":6})",
                 "invalid type: integer `6`, expected a string"},
        ReadCase{"kot_item_fraction", read_error<KOTItem>, R"({"name":"Tea","quantity":2.5})",
                 "invalid type: floating point `2.5`, expected i32"},
        ReadCase{"kot_item_whole_fraction", read_error<KOTItem>, R"({"name":"Tea","quantity":2.0})",
                 "invalid type: floating point `2.0`, expected i32"},
        ReadCase{"kot_item_exponent", read_error<KOTItem>, R"({"name":"Tea","quantity":2e0})",
                 "invalid type: floating point `2.0`, expected i32"},
        ReadCase{"kot_item_negative_accepted", read_error<KOTItem>,
                 R"({"name":"Tea","quantity":-1})", ""},
        ReadCase{"token_item_negative", read_error<TokenSlipItem>,
                 R"({"name":"Tea","quantity":-1})", "invalid value: integer `-1`, expected u32"},
        ReadCase{"token_item_zero_accepted", read_error<TokenSlipItem>,
                 R"({"name":"Tea","quantity":0})", ""},
        ReadCase{"token_item_above_u32", read_error<TokenSlipItem>,
                 R"({"name":"Tea","quantity":4294967296})",
                 "invalid value: integer `4294967296`, expected u32"},
        ReadCase{"order_item_above_i32", read_error<OrderItem>,
                 R"({"name":"Tea","quantity":2147483648,"price":1,"total":1})",
                 "invalid value: integer `2147483648`, expected i32"},
        ReadCase{"order_item_price_string", read_error<OrderItem>,
                 R"({"name":"Tea","quantity":1,"price":"120","total":1})",
                 "invalid type: string \"120\", expected f64"},
        ReadCase{"receipt_is_reprint_string", read_error<PrintReceiptData>,
                 "{" + kReceiptBase + R"(,"is_reprint":"yes"})",
                 "invalid type: string \"yes\", expected a boolean"},
        ReadCase{"receipt_token_numbers_number", read_error<PrintReceiptData>,
                 "{" + kReceiptBase + R"(,"token_numbers":[7]})",
                 "invalid type: integer `7`, expected a string"},
        ReadCase{"modifier_missing_price_type", read_error<ModifierItem>,
                 R"({"name":"Cheese","price":30,"quantity":1})", "missing field `price_type`"},
        ReadCase{"modifier_any_price_type", read_error<ModifierItem>,
                 R"({"name":"Cheese","price_type":"","price":30,"quantity":1})", ""},
        ReadCase{
            "kot_modifier_missing_price", read_error<PrintKOTData>,
            kot(R"("order_number":"1","table_name":"","order_type":"T","order_time":"t",)"
                R"("items":[{"name":"Tea","quantity":1,"modifiers":[{"name":"C","price_type":"addon","quantity":1}]}])"),
            "missing field `price`"},
        ReadCase{"unknown_keys_skipped", read_error<PrintKOTData>,
                 kot(std::string(kKotBase) + R"(,"category":{"x":[1,null]})"), ""},
        ReadCase{
            "key_case_matters", read_error<PrintKOTData>,
            R"({"Order_number":"42","table_name":"","order_type":"T","order_time":"t","items":[]})",
            "missing field `order_number`"},
        ReadCase{
            "item_not_a_record", read_error<PrintKOTData>,
            R"({"order_number":"1","table_name":"","order_type":"T","order_time":"t","items":[5]})",
            "invalid type: integer `5`, expected struct KOTItem"},
        ReadCase{
            "positional_kot", read_error<PrintKOTData>,
            R"(["42",null,"T5","DINE IN","12:30",null,[["Tea",2,null,null]],null,null,null,null])",
            ""},
        ReadCase{"positional_kot_short", read_error<PrintKOTData>,
                 R"(["42",null,"T5","DINE IN","12:30",null,[],null,null,null])",
                 "invalid length 10, expected struct PrintKOTData with 11 elements"},
        ReadCase{"positional_kot_long", read_error<PrintKOTData>,
                 R"(["42",null,"T5","DINE IN","12:30",null,[],null,null,null,null,1])",
                 "invalid length 12, expected fewer elements in array"},
        ReadCase{"positional_token_modifier_short", read_error<TokenSlipModifier>, R"(["Cheese"])",
                 "invalid length 1, expected struct TokenSlipModifier with 2 elements"},
        ReadCase{"kot_null", read_error<PrintKOTData>, "null",
                 "invalid type: null, expected struct PrintKOTData"},
        ReadCase{"receipt_string", read_error<PrintReceiptData>, R"("x")",
                 "invalid type: string \"x\", expected struct PrintReceiptData"},
        ReadCase{"token_data_number", read_error<PrintTokenSlipData>, "1.5",
                 "invalid type: floating point `1.5`, expected struct PrintTokenSlipData"},
        ReadCase{"token_data_missing_items", read_error<PrintTokenSlipData>, R"({"order_id":"1"})",
                 "missing field `items`"},
        ReadCase{"order_item_bool", read_error<OrderItem>, "true",
                 "invalid type: boolean `true`, expected struct OrderItem"},
        ReadCase{"token_item_map_for_modifiers", read_error<TokenSlipItem>,
                 R"({"name":"Tea","quantity":1,"modifiers":{}})",
                 "invalid type: map, expected a sequence"},
        ReadCase{"token_modifier_list_for_name", read_error<TokenSlipModifier>, R"({"name":[]})",
                 "invalid type: sequence, expected a string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordValues, OptionalNoneEmptyAndConversions) {
  // `is_reprint` is sent as null and `item_name_single_line` is not sent at all; both must end up
  // unset. The prices 120 and 80.5 show that a member of type double takes whole numbers and
  // fractions alike.
  const auto receipt = read_ok<PrintReceiptData>(
      R"({"order_number":"1","order_type":"T","order_date":"d","subtotal":120,"tax":0,"total":120,)"
      R"("is_reprint":null,"items":[{"name":"Tea","quantity":1,"price":120,"total":120,"modifiers":[]},)"
      R"({"name":"Dosa","quantity":1,"price":80.5,"total":80.5,"modifiers":null}]})");
  EXPECT_FALSE(receipt.is_reprint.has_value());
  EXPECT_FALSE(receipt.item_name_single_line.has_value());
  // ASSERT, because the lines below index both items.
  ASSERT_EQ(receipt.items.size(), 2U);
  EXPECT_EQ(receipt.items[0].price, 120.0);
  // An empty list and a null stay distinct: the first item holds a list with nothing in it, the
  // second holds no list. Code that prints modifiers has to cope with both.
  ASSERT_TRUE(receipt.items[0].modifiers.has_value());
  EXPECT_TRUE(receipt.items[0].modifiers->empty());
  EXPECT_FALSE(receipt.items[1].modifiers.has_value());

  // The same order is written once as an object and once as an array, and a single set of checks
  // runs over both, so the two forms cannot come to differ unnoticed.
  const auto keyed = read_ok<PrintKOTData>(
      R"({"order_number":"42","token_no":"7","table_name":"T5","order_type":"DINE IN",)"
      R"("order_time":"12:30","order_date":"","items":[{"name":"Tea","quantity":-1,"notes":"hot"}],)"
      R"("restaurant_name":"Spice","restaurant_address":null,"paper_size":"58mm","is_reprint":false})");
  // The nulls keep the later values in place. The ninth element stands for `restaurant_address`;
  // without it "58mm" would land there and the array would be one short. The item follows the same
  // rule, with null as its fourth element for `modifiers`.
  const auto positional = read_ok<PrintKOTData>(
      R"(["42","7","T5","DINE IN","12:30","",[["Tea",-1,"hot",null]],"Spice",null,"58mm",false])");
  for (const PrintKOTData* d : {&keyed, &positional}) {
    EXPECT_EQ(d->order_number, "42");
    // Comparing an optional with a plain value also checks that it is set, since an unset one
    // equals no value.
    EXPECT_EQ(d->token_no, "7");
    // An empty text is kept as a present value and is not turned into unset.
    EXPECT_EQ(d->order_date, "");
    ASSERT_EQ(d->items.size(), 1U);
    EXPECT_EQ(d->items[0].quantity, -1);
    EXPECT_EQ(d->items[0].notes, "hot");
    EXPECT_FALSE(d->items[0].modifiers.has_value());
    EXPECT_EQ(d->restaurant_name, "Spice");
    EXPECT_FALSE(d->restaurant_address.has_value());
    // Written as a comparison because `false` and unset are different answers here; a check for
    // "not true" would accept both.
    EXPECT_EQ(d->is_reprint, false);
  }

  const auto slips =
      read_ok<PrintTokenSlipData>(R"({"items":[],"restaurant_name":null,"order_id":""})");
  // Reading accepts a list without items. That there must be something to print is a rule of the
  // command, not of the record.
  EXPECT_TRUE(slips.items.empty());
  EXPECT_FALSE(slips.restaurant_name.has_value());
  EXPECT_EQ(slips.order_id, "");

  const auto mod = read_ok<TokenSlipModifier>(R"({"name":"Cheese"})");
  EXPECT_FALSE(mod.quantity.has_value());
  // The largest u32, one below the value that the suite above expects to be refused. It would not
  // survive a detour through a 32-bit signed integer.
  EXPECT_EQ(read_ok<TokenSlipItem>(R"({"name":"x","quantity":4294967295})").quantity, 4294967295U);
}

}  // namespace
}  // namespace qm
