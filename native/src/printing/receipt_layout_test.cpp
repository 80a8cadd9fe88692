/*
 * Checks the receipt's number forms, then lays out receipts from one small record that each test
 * changes in a few fields. Most tests decode the ESC/POS stream into text, where commands show as
 * tags such as "{bold}", and compare whole receipts or single rows picked out by their content.
 * The logo start and the paper cut are compared as raw bytes instead. Standard error is captured
 * around every layout call, and the traces in it are checked for the logo and for rounding.
 */
#include "printing/receipt_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "escpos_decode.h"
#include "picture_encoders.h"
#include "printing/image_raster.h"

namespace qm {
namespace {

namespace pic = testing_pictures;
using testing::HasSubstr;
using testing_escpos::decode;
using testing_escpos::join;
using testing_escpos::lines_of;
using testing_escpos::sp;

// The layout writes its traces to standard error; tests keep them out of
// the test output and read them where they matter.
struct Laid {
  std::string text;  // decoded stream
  // Everything written to standard error between the start and the end of the capture in `lay`.
  std::string log;
};
// GoogleTest allows one standard error capture at a time, so this must not be called while a test
// has its own capture open.
Laid lay(const PrintReceiptData& d) {
  testing::internal::CaptureStderr();
  const escpos::Bytes bytes = layout_receipt(d);
  // Braced initialisers run left to right: the stream is decoded first, then the capture is
  // closed. Closing it on every call is what lets the next call open a new one.
  return {decode(bytes), testing::internal::GetCapturedStderr()};
}

// Lays out the receipt anew on each call, as do `line_with` and `has_line_with`, so a change to
// `d` between two calls is seen by the second.
std::vector<std::string> lines(const PrintReceiptData& d) { return lines_of(lay(d).text); }

// The first line that contains `what`, without the command tags in front
// of its text, or "<none>".
std::string line_with(const PrintReceiptData& d, const std::string& what) {
  // Each line is copied because the loop below cuts the tags off its front.
  for (std::string l : lines(d)) {
    if (l.find(what) == std::string::npos) continue;
    // Removes leading tags one at a time: "{left}{bold}ORDER ID: 12" loses "{left}", then
    // "{bold}". Tags further into the line stay. The search above ran on the line with its tags
    // still on.
    while (!l.empty() && l[0] == '{' && l.find('}') != std::string::npos)
      l.erase(0, l.find('}') + 1);
    return l;
  }
  // A marker instead of an empty string, so that a table row can expect a missing line and still
  // tell it from a line that is present but empty.
  return "<none>";
}

bool has_line_with(const PrintReceiptData& d, const std::string& what) {
  return line_with(d, what) != "<none>";
}

// `total` is given by the caller and not worked out from quantity and price, so a test must pass
// matching numbers if it wants a consistent receipt.
OrderItem item(std::string name, std::int32_t qty, double price, double total,
               std::vector<ModifierItem> modifiers = {}) {
  OrderItem i{std::move(name), qty, price, total, std::nullopt};
  // An empty list leaves the field unset, so items without modifiers carry no list at all instead
  // of an empty one.
  if (!modifiers.empty()) i.modifiers = std::move(modifiers);
  return i;
}

// The smallest record the tests start from: one item, no heading, no payment method, no table and
// no adjustments. With nothing to adjust, the subtotal is not printed, and tests that expect it
// must set a tax, a rounding or another charge.
PrintReceiptData base(std::optional<std::string> paper) {
  PrintReceiptData d;
  d.order_number = "12";
  d.order_type = "DINE IN";
  d.order_date = "01/05/2024 12:30";
  // 2 at 20 gives 40, the same as the subtotal and total below.
  d.items.push_back(item("Tea", 2, 20, 40));
  d.subtotal = 40;
  d.tax = 0;
  d.total = 40;
  d.paper_size = std::move(paper);
  return d;
}

// Calls the number forms directly, without a receipt around them.
TEST(ReceiptNumbers, Forms) {
  namespace num = receipt_numbers;
  struct Case {
    const char* name;
    std::string got, expected;
  };
  // The edges are the point here. 123456.789 rounds to 123456.79 and gets no separators. 1e20 is
  // beyond the largest signed 64-bit value, so `rate` stops at 9223372036854775807, while
  // `shortest` writes out all 21 digits.
  const Case cases[] = {
      {"money", num::money(120), "Rs 120.00"},
      {"money_negative_sign_after_rs", num::money(-0.4), "Rs -0.40"},
      {"money_no_thousands_separator", num::money(123456.789), "Rs 123456.79"},
      {"rounding_positive", num::rounding(0.4), "+Rs 0.40"},
      {"rounding_zero", num::rounding(0), "+Rs 0.00"},
      {"rounding_negative", num::rounding(-0.4), "Rs -0.40"},
      {"rate_whole", num::rate(120), "120"},
      {"rate_fraction", num::rate(120.5), "120.50"},
      {"rate_small_fraction", num::rate(12.5), "12.50"},
      {"rate_negative_whole", num::rate(-3), "-3"},
      {"rate_saturates_high", num::rate(1e20), "9223372036854775807"},
      {"rate_saturates_low", num::rate(-1e20), "-9223372036854775808"},
      {"price", num::price(240), "240.00"},
      {"price_fraction", num::price(12.5), "12.50"},
      {"shortest_whole", num::shortest(9), "9"},
      {"shortest_fraction", num::shortest(2.5), "2.5"},
      {"shortest_no_exponent", num::shortest(1e20), "100000000000000000000"},
      {"shortest_small", num::shortest(0.0001), "0.0001"},
      {"modifier_quantity_one", num::modifier_quantity(1), ""},
      {"modifier_quantity_zero", num::modifier_quantity(0), ""},
      {"modifier_quantity_negative", num::modifier_quantity(-2), ""},
      {"modifier_quantity_two", num::modifier_quantity(2), "x2"},
      {"modifier_quantity_three", num::modifier_quantity(3), "x3"},
  };
  // EXPECT lets the remaining rows run after a failure, and the row's name tells which one failed.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

// Sets nearly every heading, detail and tax field at once, so it pins the order of the sections as
// well as their text.
TEST(ReceiptLayout, FullReceiptOnWidePaper) {
  PrintReceiptData d = base("80mm");
  d.restaurant_name = "Spice Hub";
  d.restaurant_address = "12 MG Road, Pune";
  d.restaurant_phone = "020-5555";
  d.gstin = "27ABC";
  d.fssai_license = "115";
  d.payment_method = "Cash";
  d.table_name = "T4";
  // The modifier costs 30 and is taken twice, so its own row shows "x2", "+30" and 60.00. The
  // item's total stays 12.50, without the modifier.
  d.items.push_back(item("Paneer Tikka", 1, 12.5, 12.5, {{"Extra Cheese", "addon", 30, 2}}));
  // The items add up: 40 + 12.50 + 60 = 112.50. Two taxes of 2.81 and the rounding of -0.12 bring
  // it to the total of 118.00.
  d.subtotal = 112.5;
  d.cgst = 2.81;
  d.cgst_percent = 2.5;
  d.sgst = 2.81;
  d.sgst_percent = 2.5;
  d.rounding_adj = -0.12;
  d.total = 118;

  const std::string rule(46, '-');
  // A tag stands where its command is sent, so "{/bold}" opens the line after the bold one. In the
  // totals, the label fills 34 columns and the amount is set right in the other 12: "SUB TOTAL"
  // takes 9 + 25, and "Rs 112.50" takes 3 + 9.
  const std::string expected = join({
      "{init}{center}{bold}SPICE HUB",
      "{/bold}{center}12 MG Road, Pune",
      "{center}Ph: 020-5555",
      "{center}GST: 27ABC",
      "FSSAI: 115",
      "{left}{bold}ORDER ID: 12",
      "{/bold}ORDER TYPE: DINE IN",
      "PAYMENT: Cash",
      "DATE: 01/05/2024 12:30",
      "TABLE: T4",
      "ITEM" + sp(22) + "QTY " + " " + "RATE  " + sp(5) + "PRICE",
      rule,
      "Tea" + sp(23) + "2   " + " " + "20    " + sp(5) + "40.00",
      "Paneer Tikka" + sp(14) + "1   " + " " + "12.50 " + sp(5) + "12.50",
      "  --Extra Cheese" + sp(10) + "x2  " + " " + "+30   " + sp(5) + "60.00",
      rule,
      "{left}SUB TOTAL" + sp(25) + sp(3) + "Rs 112.50",
      "CGST (2.5%)" + sp(23) + sp(5) + "Rs 2.81",
      "SGST (2.5%)" + sp(23) + sp(5) + "Rs 2.81",
      "ROUNDING ADJ" + sp(22) + sp(4) + "Rs -0.12",
      rule,
      "{bold}TOTAL AMOUNT" + sp(25) + "Rs 118.00",
      "{/bold}" + rule,
      "{center}Thank you for your order!",
      "",
      "",
      "{feed-cut}",
  });
  EXPECT_EQ(lay(d).text, expected);
}

// The narrow form with no heading fields, where a reprint changes two things: the mark gets its
// own line, and the tax label drops its percentage although one is set.
TEST(ReceiptLayout, ReprintWithTokensOnNarrowPaper) {
  PrintReceiptData d = base("58mm");
  d.is_reprint = true;
  d.token_numbers = std::vector<std::string>{"5", "6"};
  d.cgst = 1;
  d.cgst_percent = 2.5;
  d.total = 41;
  d.subtotal = 40;

  const std::string rule(30, '-');
  // Unset heading fields print no text and no line break, but their alignment and bold commands
  // are still sent, hence the run of tags before the order number. That row is exactly full: 12 +
  // 7 + 11 = 30 columns. Totals use 18 columns for the label and 12 for the amount.
  const std::string expected = join({
      "{init}{center}{bold}{/bold}{center}{center}{center}{left}{bold}ORDER ID: 12" + sp(7) +
          "Token: 5, 6",
      "(REPRINT)",
      "{/bold}ORDER TYPE: DINE IN",
      "DATE: 01/05/2024 12:30",
      "ITEM" + sp(13) + "QTY" + " " + "RATE" + " PRICE",
      rule,
      "Tea" + sp(14) + "2  " + " " + "20  " + " 40.00",
      rule,
      "{left}SUB TOTAL" + sp(9) + sp(4) + "Rs 40.00",
      "CGST" + sp(14) + sp(5) + "Rs 1.00",
      rule,
      "{bold}TOTAL AMOUNT" + sp(10) + "Rs 41.00",
      "{/bold}" + rule,
      "{center}Thank you for your order!",
      "",
      "",
      "{cut}",
  });
  EXPECT_EQ(lay(d).text, expected);
}

// Compares bytes, because a logo is binary data and its place between the two printer resets
// matters.
TEST(ReceiptLayout, StartBytesWithAndWithoutLogo) {
  using Bytes = escpos::Bytes;
  // Reset (1B 40), centre (1B 61 01) and bold on (1B 45 01), the commands that come before the
  // heading.
  const Bytes text_start{0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1B, 0x45, 0x01};
  const std::string logo =
      "data:image/png;base64," + pic::base64(pic::png(16, 8, 3, pic::left_half_black(16, 8)));
  struct Case {
    const char* name;
    std::optional<std::string> paper;
    std::optional<std::string> logo;
    std::uint32_t dots;
    float factor;
  };
  // Only the exact text "58mm" selects the narrow values, so "72mm" gets the same 576 dots as
  // "80mm". Zero dots marks the rows in which no picture may appear in the stream.
  const Case cases[] = {
      {"no_logo", "80mm", std::nullopt, 0, 0},
      {"logo_wide", "80mm", logo, 576, 1.0F},
      {"logo_wide_other_text", "72mm", logo, 576, 1.0F},
      {"logo_narrow", "58mm", logo, 384, 1.625F},
      {"bad_logo_left_out", "80mm", "data:image/png;base64,QUJD", 0, 0},
  };
  for (const Case& c : cases) {
    PrintReceiptData d = base(c.paper);
    d.logo_image = c.logo;
    testing::internal::CaptureStderr();
    const Bytes out = layout_receipt(d);
    const std::string log = testing::internal::GetCapturedStderr();
    Bytes expected{0x1B, 0x40};
    if (c.dots != 0) {
      // The layout's capture is already closed, so a second one may open here. It keeps the traces
      // of this reference conversion out of the test output.
      testing::internal::CaptureStderr();
      auto picture = image_to_escpos_raster(*c.logo, c.dots, c.factor);
      testing::internal::GetCapturedStderr();
      // Stops the test here on failure, since the picture's value is read right after.
      ASSERT_TRUE(picture.ok()) << c.name;
      expected.insert(expected.end(), picture.value().begin(), picture.value().end());
      // A second reset follows the picture, before any text is laid out.
      expected.insert(expected.end(), {0x1B, 0x40});
      EXPECT_THAT(log, HasSubstr(fmt::format("🖼️ Logo Debug: base64_len={}, max_width={}\n",
                                             c.logo->size(), c.dots)))
          << c.name;
      EXPECT_THAT(log, HasSubstr(fmt::format("✅ Logo commands generated: {} bytes\n",
                                             picture.value().size())))
          << c.name;
    }
    // Skips the first two bytes of `text_start`, the reset, because `expected` already ends with
    // one, with or without a logo.
    expected.insert(expected.end(), text_start.begin() + 2, text_start.end());
    // The prefix comparison below would read past the end of a shorter stream.
    ASSERT_GE(out.size(), expected.size()) << c.name;
    EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected)
        << c.name;
    // Turning one side into a string compares the characters; two plain C strings would compare
    // addresses.
    if (c.name == std::string("bad_logo_left_out")) {
      EXPECT_THAT(log, HasSubstr("⚠️ Warning: Could not print logo: Failed to load image: "
                                 "unknown image type\n"));
      // A logo that fails must not cost the customer the receipt, so the closing line is looked
      // for as well.
      EXPECT_THAT(lay(d).text, HasSubstr("Thank you for your order!"));
    }
  }
}

TEST(ReceiptLayout, OrderLine) {
  struct Case {
    const char* name;
    std::optional<std::string> paper;
    std::string order;
    std::optional<std::vector<std::string>> tokens;
    bool reprint;
    std::string expected;
  };
  // The gap fills the row to the paper width: 12 + 26 + 8 = 46 on wide paper. When the texts leave
  // no room, as with 25 + 9 = 34 on 30 columns, one space remains and the row runs over. An empty
  // token list counts as none. The literal with the escape is split because "d2" would otherwise
  // be read as more hex digits.
  const Case cases[] = {
      {"tokens_narrow_30_bytes", "58mm", "12", std::vector<std::string>{"5", "6"}, false,
       "ORDER ID: 12" + sp(7) + "Token: 5, 6"},
      {"tokens_wide", "80mm", "12", std::vector<std::string>{"5"}, false,
       "ORDER ID: 12" + sp(26) + "Token: 5"},
      {"reprint_wide_inline", "80mm", "12", std::nullopt, true, "ORDER ID: 12 (REPRINT)"},
      {"reprint_wide_with_tokens", "80mm", "12", std::vector<std::string>{"5"}, true,
       "ORDER ID: 12 (REPRINT)" + sp(16) + "Token: 5"},
      {"reprint_narrow_own_line", "58mm", "12", std::nullopt, true, "ORDER ID: 12"},
      {"texts_reach_width_one_space", "58mm", "1234567890123", std::vector<std::string>{"5"}, false,
       "ORDER ID: 1234567890123 Token: 5"},
      {"texts_pass_width_one_space", "58mm", "ORD-2024-000123", std::vector<std::string>{"15"},
       false, "ORDER ID: ORD-2024-000123 Token: 15"},
      {"empty_token_list", "58mm", "12", std::vector<std::string>{}, false, "ORDER ID: 12"},
      {"control_characters_removed", "58mm",
       "1\x1B"
       "d2",
       std::vector<std::string>{"5\x07"}, false, "ORDER ID: 1d2" + sp(9) + "Token: 5"},
  };
  for (const Case& c : cases) {
    PrintReceiptData d = base(c.paper);
    d.order_number = c.order;
    d.token_numbers = c.tokens;
    d.is_reprint = c.reprint;
    EXPECT_EQ(line_with(d, "ORDER ID: "), c.expected) << c.name;
    // Wide paper keeps the mark on the order row, so only a narrow reprint gives it a line of its
    // own.
    const bool own_line = c.reprint && c.paper == "58mm";
    // The inline mark has a space in front of it and the separate one has not. Looking for both
    // forms tells them apart, and rows that are no reprint must have neither.
    EXPECT_EQ(has_line_with(d, "(REPRINT)") && !has_line_with(d, " (REPRINT)"), own_line) << c.name;
  }
}

TEST(ReceiptLayout, DetailLines) {
  struct Case {
    const char* name;
    void (*set)(PrintReceiptData&);
    std::string find;
    std::string expected;  // "<none>" when no such line prints
  };
  // An empty string is not the same as an unset field: an empty table, customer, GSTIN or FSSAI
  // number still prints its label. The phone differs, since a blank one is skipped, but one with
  // text keeps its outer spaces. The check-in method is recognised in either letter case and with
  // or without spaces around the slash.
  const Case cases[] = {
      {"check_in_spaced",
       [](PrintReceiptData& d) { d.payment_method = "Check-In / Payment Pending"; }, "PAYMENT",
       "PAYMENT: CHECK-IN"},
      {"check_in_unspaced",
       [](PrintReceiptData& d) { d.payment_method = "check-in/payment pending"; }, "PAYMENT",
       "PAYMENT: CHECK-IN"},
      {"other_method_kept", [](PrintReceiptData& d) { d.payment_method = "upi"; }, "PAYMENT",
       "PAYMENT: upi"},
      {"no_method", [](PrintReceiptData&) {}, "PAYMENT", "<none>"},
      {"room", [](PrintReceiptData& d) { d.table_name = "Room 101"; }, ": Room",
       "ROOM NUMBER: Room 101"},
      {"table", [](PrintReceiptData& d) { d.table_name = "T4"; }, "TABLE", "TABLE: T4"},
      {"empty_table", [](PrintReceiptData& d) { d.table_name = ""; }, "TABLE", "TABLE: "},
      {"empty_customer", [](PrintReceiptData& d) { d.customer_name = ""; }, "CUSTOMER",
       "CUSTOMER: "},
      {"empty_gstin", [](PrintReceiptData& d) { d.gstin = ""; }, "GST:", "GST: "},
      {"empty_fssai", [](PrintReceiptData& d) { d.fssai_license = ""; }, "FSSAI", "FSSAI: "},
      {"blank_phone_skipped", [](PrintReceiptData& d) { d.restaurant_phone = " \t"; },
       "Ph:", "<none>"},
      {"phone_untrimmed", [](PrintReceiptData& d) { d.restaurant_phone = " 020 "; },
       "Ph:", "Ph:  020 "},
      {"heading_upper_case", [](PrintReceiptData& d) { d.restaurant_name = "Café Straße"; }, "CAF",
       "CAFÉ STRASSE"},
      {"control_characters_removed",
       [](PrintReceiptData& d) {
         // Left in, the bytes 1D 56 01 inside this name would be the paper cut command that ends
         // narrow receipts. Only the control bytes go; the letter "V" (56) stays, giving "RaVvi".
         d.customer_name =
             "Ra\x1D"
             "V\x01vi\x7F";
       },
       "CUSTOMER", "CUSTOMER: RaVvi"},
  };
  for (const Case& c : cases) {
    PrintReceiptData d = base("80mm");
    c.set(d);
    EXPECT_EQ(line_with(d, c.find), c.expected) << c.name;
  }

  // A present but empty name and address each give one empty line.
  PrintReceiptData empty = base("80mm");
  empty.restaurant_name = "";
  empty.restaurant_address = "";
  const auto l = lines(empty);
  // Guards the three index reads below.
  ASSERT_GE(l.size(), 3U);
  EXPECT_EQ(l[0], "{init}{center}{bold}");
  EXPECT_EQ(l[1], "{/bold}{center}");
  // The two extra "{center}" tags come from the phone and the GSTIN, which are unset here and so
  // add no line break.
  EXPECT_EQ(l[2], "{center}{center}{left}{bold}ORDER ID: 12");
}

TEST(ReceiptLayout, ModifierRows) {
  struct Case {
    const char* name;
    ModifierItem modifier;
    std::string expected;
  };
  // Only the exact kind "addon" puts a plus before the rate, so "Addon" prints a plain 12.50. The
  // price column is rate times quantity: 30 × 2 = 60.00, and 0.00 for quantity 0. For quantities 1
  // and 0, the quantity column stays blank.
  const Case cases[] = {
      {"addon_once",
       {"Cheese", "addon", 30, 1},
       "  --Cheese" + sp(16) + sp(4) + " +30   " + sp(5) + "30.00"},
      {"addon_twice",
       {"Cheese", "addon", 30, 2},
       "  --Cheese" + sp(16) + "x2  " + " +30   " + sp(5) + "60.00"},
      {"override",
       {"Half", "override", 80, 1},
       "  --Half [OVERRIDE]" + sp(7) + sp(4) + " 80    " + sp(5) + "80.00"},
      {"capital_addon_no_plus",
       {"Cheese", "Addon", 12.5, 1},
       "  --Cheese" + sp(16) + sp(4) + " 12.50 " + sp(5) + "12.50"},
      {"zero_quantity",
       {"Cheese", "addon", 30, 0},
       "  --Cheese" + sp(16) + sp(4) + " +30   " + sp(6) + "0.00"},
  };
  for (const Case& c : cases) {
    PrintReceiptData d = base("80mm");
    // The subtotal and total keep their base value of 40, which does no harm because only the item
    // rows are read.
    d.items = {item("Pizza", 1, 120, 120, {c.modifier})};
    const auto l = lines(d);
    // `rfind` with position 0 tests for a prefix. Item rows carry no tags in front, so the name is
    // at the very start.
    const auto pizza = std::find_if(l.begin(), l.end(),
                                    [](const std::string& s) { return s.rfind("Pizza", 0) == 0; });
    ASSERT_NE(pizza, l.end()) << c.name;
    EXPECT_EQ(*pizza, "Pizza" + sp(21) + "1   " + " 120   " + sp(4) + "120.00") << c.name;
    // The modifier must be on the row right after its item, and this check comes before that row
    // is read.
    ASSERT_NE(pizza + 1, l.end()) << c.name;
    EXPECT_EQ(*(pizza + 1), c.expected) << c.name;
  }
}

TEST(ReceiptLayout, TaxLabels) {
  struct Case {
    const char* name;
    std::optional<double> percent;
    bool reprint;
    std::string label;
  };
  const Case cases[] = {
      {"fraction", 2.5, false, "CGST (2.5%)"},
      {"whole", 9, false, "CGST (9%)"},
      {"no_percentage", std::nullopt, false, "CGST"},
      {"reprint_plain", 9, true, "CGST"},
  };
  for (const Case& c : cases) {
    PrintReceiptData d = base("80mm");
    d.cgst = 3.6;
    d.cgst_percent = c.percent;
    d.sgst = 3.6;
    d.sgst_percent = c.percent;
    d.is_reprint = c.reprint;
    // Swapping the first letter turns "CGST (9%)" into "SGST (9%)". The length stays the same, so
    // both checks can pad by the size of `c.label`: 9 characters plus 25 spaces make the 34
    // columns.
    std::string sgst_label = c.label;
    sgst_label[0] = 'S';
    EXPECT_EQ(line_with(d, "CGST"), c.label + sp(34 - c.label.size()) + sp(5) + "Rs 3.60")
        << c.name;
    EXPECT_EQ(line_with(d, "SGST"), sgst_label + sp(34 - c.label.size()) + sp(5) + "Rs 3.60")
        << c.name;
  }
  // Zero taxes print nothing.
  PrintReceiptData zero = base("80mm");
  // Zero and negative amounts are both left out. "GST" would also match the heading's "GST:" line,
  // but the base record has no GSTIN.
  zero.cgst = 0;
  zero.sgst = -1;
  EXPECT_FALSE(has_line_with(zero, "GST"));
}

TEST(ReceiptLayout, TotalsBlockAndRounding) {
  struct Case {
    const char* name;
    void (*set)(PrintReceiptData&);
    std::vector<std::string> totals;  // from the last item row to the end of the total
    std::string log;
  };
  const std::string rule(46, '-');
  const std::string total = "{bold}TOTAL AMOUNT" + sp(26) + "Rs 40.00";
  const std::string sub = "{left}SUB TOTAL" + sp(29) + "Rs 40.00";
  // One printed adjustment opens the block with the subtotal and a second rule; without any, one
  // rule leads straight to the total. Rounding must be more than 0.001 away from zero in either
  // direction: 0.001 is dropped, while 0.0011 prints, although two decimals show it as "+Rs 0.00".
  // An unset rounding and a rounding of 0 print alike but leave different traces.
  const Case cases[] = {
      {"nothing_to_adjust",
       [](PrintReceiptData&) {},
       {"{left}" + rule, total},
       "⚠️ No rounding adjustment in data\n"},
      {"rounding_up",
       [](PrintReceiptData& d) { d.rounding_adj = 0.4; },
       {rule, sub, "ROUNDING ADJ" + sp(26) + "+Rs 0.40", rule, total},
       "🔍 Rounding adjustment value: 0.4\n✅ Printing rounding adjustment: 0.4\n"},
      {"rounding_down",
       [](PrintReceiptData& d) { d.rounding_adj = -0.4; },
       {rule, sub, "ROUNDING ADJ" + sp(26) + "Rs -0.40", rule, total},
       "🔍 Rounding adjustment value: -0.4\n✅ Printing rounding adjustment: -0.4\n"},
      {"rounding_exactly_threshold",
       [](PrintReceiptData& d) { d.rounding_adj = 0.001; },
       {"{left}" + rule, total},
       "🔍 Rounding adjustment value: 0.001\n"
       "⚠️ Rounding adjustment too small (< 0.001), not printing\n"},
      {"rounding_negative_threshold",
       [](PrintReceiptData& d) { d.rounding_adj = -0.001; },
       {"{left}" + rule, total},
       "🔍 Rounding adjustment value: -0.001\n"
       "⚠️ Rounding adjustment too small (< 0.001), not printing\n"},
      {"rounding_zero",
       [](PrintReceiptData& d) { d.rounding_adj = 0; },
       {"{left}" + rule, total},
       "🔍 Rounding adjustment value: 0\n"
       "⚠️ Rounding adjustment too small (< 0.001), not printing\n"},
      {"rounding_just_above",
       [](PrintReceiptData& d) { d.rounding_adj = 0.0011; },
       {rule, sub, "ROUNDING ADJ" + sp(26) + "+Rs 0.00", rule, total},
       "🔍 Rounding adjustment value: 0.0011\n✅ Printing rounding adjustment: 0.0011\n"},
      {"zero_discount_does_not_open",
       [](PrintReceiptData& d) { d.discount = 0; },
       {"{left}" + rule, total},
       "⚠️ No rounding adjustment in data\n"},
      {"every_adjustment",
       [](PrintReceiptData& d) {
         // These add to the printed rows only. The total is taken from the record, so it stays at
         // Rs 40.00.
         d.discount = 5;
         d.service_charge = 2;
         d.tip = 10;
       },
       {rule, sub, "DISCOUNT" + sp(26) + sp(5) + "Rs 5.00",
        "SERVICE CHARGE" + sp(20) + sp(5) + "Rs 2.00", "TIP" + sp(31) + sp(4) + "Rs 10.00", rule,
        total},
       "⚠️ No rounding adjustment in data\n"},
  };
  for (const Case& c : cases) {
    PrintReceiptData d = base("80mm");
    c.set(d);
    const Laid laid = lay(d);
    const auto l = lines_of(laid.text);
    const auto tea = std::find_if(l.begin(), l.end(),
                                  [](const std::string& s) { return s.rfind("Tea", 0) == 0; });
    // Searches the whole line and not just its start, because the total row begins with "{bold}".
    const auto end = std::find_if(l.begin(), l.end(), [](const std::string& s) {
      return s.find("TOTAL AMOUNT") != std::string::npos;
    });
    // The range built below needs both rows, in this order.
    ASSERT_TRUE(tea != l.end() && end != l.end() && tea < end) << c.name;
    // Runs from the row after the item up to and including the total, so an extra or missing row
    // fails too.
    EXPECT_EQ(std::vector<std::string>(tea + 1, end + 1), c.totals) << c.name;
    // Compared in full, which works because the base record has no logo to add traces of its own.
    EXPECT_EQ(laid.log, c.log) << c.name;
  }
}

// The name has 27 characters and the narrow name column has 17, so it cannot fit beside the
// numbers.
TEST(ReceiptLayout, SingleLineItemNames) {
  PrintReceiptData d = base("58mm");
  d.items = {item("Chicken Biryani Family Pack", 1, 350, 350)};
  const std::string numbers = "1  " + std::string(" ") + "350 " + "350.00";
  d.item_name_single_line = true;
  EXPECT_EQ(line_with(d, "Family"), "Chicken Biryani Family Pack");
  // With the setting on, the name takes a whole line uncut and the numbers follow below, behind 17
  // spaces that keep them in their columns.
  EXPECT_EQ(line_with(d, "350.00"), sp(17) + numbers);
  d.item_name_single_line = false;
  // With it off, the name breaks between words: "Chicken Biryani" is 15 characters plus 2 spaces
  // of padding. The numbers stay on this first line and the rest of the name follows.
  EXPECT_EQ(line_with(d, "Chicken"), "Chicken Biryani  " + numbers);
  EXPECT_EQ(line_with(d, "Family"), "Family Pack");
}

TEST(ReceiptLayout, EndOfStreamPerPaper) {
  struct Case {
    std::optional<std::string> paper;
    escpos::Bytes cut;
  };
  // Narrow paper ends with a plain cut and the rest with feed and cut. The paper size is
  // case-sensitive, so "58MM" counts as wide, and so does an unset size.
  const Case cases[] = {
      {"58mm", {0x1D, 0x56, 0x01}},
      {"80mm", {0x1D, 0x56, 0x42, 0x00}},
      {"58MM", {0x1D, 0x56, 0x42, 0x00}},
      {std::nullopt, {0x1D, 0x56, 0x42, 0x00}},
  };
  // The first line break ends the text and the other two give the empty lines before the cut.
  const std::string thanks = "Thank you for your order!\n\n\n";
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    const escpos::Bytes out = layout_receipt(base(c.paper));
    testing::internal::GetCapturedStderr();
    // The centre command, sent again ahead of the closing line.
    escpos::Bytes expected{0x1B, 0x61, 0x01};
    expected.insert(expected.end(), thanks.begin(), thanks.end());
    expected.insert(expected.end(), c.cut.begin(), c.cut.end());
    ASSERT_GE(out.size(), expected.size());
    // Counts back from the end of the stream, so bytes after the cut would fail the test as well.
    EXPECT_EQ(escpos::Bytes(out.end() - static_cast<std::ptrdiff_t>(expected.size()), out.end()),
              expected)
        << c.paper.value_or("<none>");
  }
}

}  // namespace
}  // namespace qm
