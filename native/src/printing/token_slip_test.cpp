/*
 * Checks the token slips from heading to finished stream: which word becomes the amount, how a
 * slip reads on wide and narrow paper, how often it repeats, and which calls are refused. Most
 * tests build a `PrintTokenSlipData`, lay it out and compare the decoded text, so no printer is
 * needed. The refusal tests call `print_token_slip` with printers that could not print, and match
 * the exact error text to show which check answered.
 */
#include "printing/token_slip.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "escpos_decode.h"

namespace qm {
namespace {

using testing_escpos::count;
using testing_escpos::decode;
using testing_escpos::join;

// Leaves the modifiers unset; a test that needs them adds them to the returned item.
TokenSlipItem slip_item(std::string name, std::uint32_t qty) {
  TokenSlipItem i;
  i.name = std::move(name);
  i.quantity = qty;
  return i;
}

TEST(TokenSlip, HeadingFromFirstUnsignedNumberWord) {
  struct Case {
    const char* name;
    const char* heading;
  };
  // The cases mark the edges of a readable number: 4294967295 is the largest 32-bit value and one
  // more is no number. A sign other than "+", a unit or a decimal point spoils the whole word, and
  // so does a digit outside 0–9, such as the Arabic one. No-break spaces separate words like
  // ordinary ones.
  const Case cases[] = {
      {"Token 50", "50 RUPEES"},
      {"Coupon +20", "20 RUPEES"},
      {"Water 007", "7 RUPEES"},
      {"2 Dosa 30", "2 RUPEES"},
      {"  Pass\t4294967295 ", "4294967295 RUPEES"},
      {"Masala Dosa", "TOKEN"},
      {"Dosa -30", "TOKEN"},
      {"Combo 99999999999", "TOKEN"},
      {"Pass 4294967296", "TOKEN"},
      {"Plus + 5", "5 RUPEES"},
      {"Minus -", "TOKEN"},
      {"Price 50Rs", "TOKEN"},
      {"Price 5.0", "TOKEN"},
      {"Tea\u00a0\u00a010", "10 RUPEES"},
      {"Arabic \u0663", "TOKEN"},
      {"", "TOKEN"},
  };
  for (const auto& c : cases) EXPECT_EQ(token_heading(c.name), c.heading) << c.name;
}

TEST(TokenSlip, FullSlipOnWidePaper) {
  PrintTokenSlipData d;
  d.restaurant_name = "Spice Hub";
  d.order_id = "A-17";
  d.is_reprint = true;
  TokenSlipItem item = slip_item("  Token   50 ", 1);
  // One modifier for each branch: quantity 2 gets a suffix, a blank name is skipped, a missing
  // quantity prints none and the name is trimmed, and an explicit 1 prints none either.
  item.modifiers = std::vector<TokenSlipModifier>{
      {"Cheese", 2}, {" \t", std::nullopt}, {" Mint ", std::nullopt}, {"Lemon", 1}};
  d.items.push_back(item);
  const std::string rule(46, '-');
  // Commands add no line feed, so the return to normal size and weight shows up at the start of
  // the rule's line, after the heading's own feed. The empty entry near the end is the extra line
  // feed behind "Thank You!".
  EXPECT_EQ(decode(layout_token_slips(d)), join({
                                               "{init}{center}",
                                               "SPICE HUB",
                                               "TOKEN",
                                               "*** REPRINT ***",
                                               rule,
                                               "{bold}{2x}50 RUPEES",
                                               "{1x}{/bold}" + rule,
                                               "Order ID: A-17",
                                               rule,
                                               "Token 50",
                                               "+ Cheese x2",
                                               "+ Mint",
                                               "+ Lemon",
                                               "Thank You!",
                                               "",
                                               "{left}{feed-cut}",
                                           }));
}

TEST(TokenSlip, NarrowPaperKeepsTheFeedCutAndOptionalLines) {
  struct Case {
    const char* name;
    std::optional<std::string> restaurant;
    std::optional<std::string> order_id;
    std::string expected;
  };
  // Paper of 58mm gives rules of 30 dashes, against 46 when no size is set. The cut stays
  // {feed-cut} here, unlike the receipt text, whose cut follows the paper.
  const std::string rule(30, '-');
  const std::string heading = "{bold}{2x}TOKEN\n{1x}{/bold}" + rule + "\n";
  const std::string tail = "Masala Dosa\nThank You!\n\n{left}{feed-cut}";
  // The second case tells blank from absent: a restaurant name of spaces only, one of them
  // ideographic, prints no line, while an empty order id keeps its label. In the last case the
  // capitals come to 29 characters, which just fit the 30 of the line.
  const Case cases[] = {
      {"no_name_no_order_id", std::nullopt, std::nullopt,
       "{init}{center}\nTOKEN\n" + rule + "\n" + heading + rule + "\n" + tail},
      {"blank_name_empty_order_id", " \u3000", "",
       "{init}{center}\nTOKEN\n" + rule + "\n" + heading + "Order ID: \n" + rule + "\n" + tail},
      {"name_wraps_in_capitals", "Sri Krishna Bhavan Vegetarian", "9",
       "{init}{center}\nSRI KRISHNA BHAVAN VEGETARIAN\nTOKEN\n" + rule + "\n" + heading +
           "Order ID: 9\n" + rule + "\n" + tail},
  };
  for (const auto& c : cases) {
    PrintTokenSlipData d;
    d.paper_size = "58mm";
    d.restaurant_name = c.restaurant;
    d.order_id = c.order_id;
    d.items.push_back(slip_item("Masala Dosa", 1));
    EXPECT_EQ(decode(layout_token_slips(d)), c.expected) << c.name;
  }
}

TEST(TokenSlip, OneSlipPerUnitInOneStream) {
  struct Case {
    const char* name;
    std::vector<TokenSlipItem> items;
    std::vector<std::string> headings;  // in print order, one per slip
  };
  const Case cases[] = {
      {"quantity_three", {slip_item("Token 50", 3)}, {"50 RUPEES", "50 RUPEES", "50 RUPEES"}},
      {"quantity_zero_prints_one", {slip_item("Token 50", 0)}, {"50 RUPEES"}},
      {"two_items",
       {slip_item("Tea 10", 2), slip_item("Vada", 1)},
       {"10 RUPEES", "10 RUPEES", "TOKEN"}},
      {"no_items", {}, {}},
  };
  for (const auto& c : cases) {
    PrintTokenSlipData d;
    d.items = c.items;
    const auto bytes = layout_token_slips(d);
    const std::string text = decode(bytes);
    // One start and one cut per expected heading shows that each copy is a complete slip, cut off
    // from the next.
    EXPECT_EQ(count(text, "{init}"), c.headings.size()) << c.name;
    EXPECT_EQ(count(text, "{feed-cut}"), c.headings.size()) << c.name;
    std::vector<std::string> headings;
    // Collects the heading of each slip: the text after the four characters of "{2x}" up to the
    // line feed. For "{2x}50 RUPEES" at position 0 the line feed is at 13, and 13 - 0 - 4 gives
    // the nine characters wanted.
    for (std::size_t at = text.find("{2x}"); at != std::string::npos;
         at = text.find("{2x}", at + 1)) {
      headings.push_back(text.substr(at + 4, text.find('\n', at) - at - 4));
    }
    EXPECT_EQ(headings, c.headings) << c.name;
    // The list must have an item here, since `front()` on an empty vector is undefined.
    if (!c.items.empty()) {
      // Slips of one item are byte-for-byte identical.
      PrintTokenSlipData one = d;
      one.items = {c.items.front()};
      // With a quantity of 1 the layout gives a single slip, which must equal the opening bytes of
      // the longer stream.
      one.items.front().quantity = 1;
      const auto single = layout_token_slips(one);
      EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + single.size()), single)
          << c.name;
    }
  }
}

TEST(TokenSlip, EmptyItemListIsRefusedBeforeSending) {
  PrinterDevice printer{"x", "Nowhere", "", "none", false, "", std::nullopt};
  const auto r = print_token_slip(printer, PrintTokenSlipData{});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "No token items to print");
}

TEST(TokenSlip, MoreThanAThousandSlipsAreRefusedBeforeAnythingIsBuilt) {
  // No printer listens at this address: a refusal must come before any send.
  PrinterDevice printer{"x", "Nowhere", "127.0.0.1:9", "network", false, "", std::nullopt};
  struct Case {
    std::vector<std::uint32_t> quantities;
    std::uint64_t slips;
  };
  // The limit applies to the sum over all items, as 600 + 401 shows, not to each item. The last
  // two cases would need huge streams if the refusal came after building, and the final sum only
  // fits in 64 bits.
  const Case cases[] = {
      {{1001}, 1001},
      {{600, 401}, 1001},
      {{999, 0, 0}, 1001},  // a zero quantity still prints one slip
      {{10'000'000}, 10'000'000},
      {{4'294'967'295U, 4'294'967'295U}, 8'589'934'590ULL},
  };
  for (const Case& c : cases) {
    PrintTokenSlipData d;
    for (std::uint32_t q : c.quantities) d.items.push_back(slip_item("Token 10", q));
    EXPECT_EQ(token_slip_count(d), c.slips);
    const auto r = print_token_slip(printer, d);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(
        r.error(),
        fmt::format("Too many token slips: {} requested, at most 1000 in one print", c.slips));
  }
  // Exactly 1,000 slips, 999 + 1, is the largest order allowed. It is counted and laid out here
  // but not sent.
  PrintTokenSlipData limit;
  limit.items = {slip_item("Token 10", 999), slip_item("Tea", 1)};
  EXPECT_EQ(token_slip_count(limit), 1000U);
  EXPECT_EQ(count(decode(layout_token_slips(limit)), "Thank You!"), 1000U);
}

// Puts ESC and GS sequences into every text an order can supply. The control bytes must go while
// the printable letters behind them stay, so the restaurant's ESC @ leaves just "@" and the order
// id reads "7V".
TEST(TokenSlip, OrderTextsCannotCarryPrinterCommands) {
  PrintTokenSlipData d;
  d.restaurant_name = "Hub\x1B@";
  d.order_id =
      "7\x1D"
      "V\x01";
  // Without its control bytes the name is "TeaE 10", so the heading still finds the 10 as a word
  // of its own.
  TokenSlipItem item = slip_item(
      "Tea\x1B"
      "E\x01"
      " 10",
      1);
  item.modifiers = std::vector<TokenSlipModifier>{{"\x1B"
                                                   "a\x02"
                                                   "Mint",
                                                   std::nullopt},
                                                  {"\x1B\x1D", std::nullopt}};
  d.items.push_back(item);
  const std::string text = decode(layout_token_slips(d));
  EXPECT_EQ(text.find("{x"), std::string::npos) << text;
  // The last text runs from the Mint line straight into "Thank You!", which shows that the
  // modifier made only of control bytes became blank and printed no line.
  for (const char* expected :
       {"\nHUB@\n", "{2x}10 RUPEES\n", "Order ID: 7V\n", "\nTeaE 10\n", "\n+ aMint\nThank You!"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

}  // namespace
}  // namespace qm
