/*
 * Checks the ticket layout by decoding its bytes into text, where printer commands show up as
 * names in braces, and comparing that with expected lines. Tests start from a small base record
 * and change the fields they are about. Two of them pin a whole ticket, others run a table of
 * cases against one part of it, and the last feeds control bytes through the order texts. Only the
 * layout function is called, so no printer is involved.
 */
#include "printing/kot_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "escpos_decode.h"

namespace qm {
namespace {

using testing_escpos::decode;
using testing_escpos::join;
using testing_escpos::lines_of;
using testing_escpos::sp;

// The smallest useful record: no items, no optional texts, and an empty table name so that no
// table line prints. Tests that look for "Time: 12:30 PM" or "KOT No: 42" rely on the values set
// here. Passing no paper size selects the wide layout.
PrintKOTData base_kot(std::optional<std::string> paper) {
  PrintKOTData d;
  d.order_number = "42";
  d.table_name = "";
  d.order_type = "TAKE AWAY";
  d.order_time = "12:30 PM";
  d.paper_size = std::move(paper);
  return d;
}

KOTItem item(std::string name, std::int32_t qty) {
  KOTItem i;
  i.name = std::move(name);
  i.quantity = qty;
  return i;
}

// The "addon" and 30.0 values are filler, since the layout reads just the name and quantity of a
// modifier.
ModifierItem modifier(std::string name, std::int32_t qty) {
  return ModifierItem{std::move(name), "addon", 30.0, qty};
}

// The lines from the first rule line on (header, items, total, cut).
std::vector<std::string> body_lines(const PrintKOTData& d) {
  const auto all = lines_of(decode(layout_kot(d)));
  // Finds the rule by its first character, so a heading line that starts with a dash would be
  // taken for it. Modifier rows start with the indent and cannot match. If nothing matches, the
  // result is an empty vector.
  const auto rule = std::find_if(all.begin(), all.end(),
                                 [](const std::string& l) { return !l.empty() && l[0] == '-'; });
  return {rule, all.end()};
}

TEST(KotLayout, FullTicketOnNarrowPaper) {
  PrintKOTData d = base_kot("58mm");
  d.restaurant_name = "Spice Hub";
  d.restaurant_address = "12 MG Road, Pune";
  d.token_no = "7";
  d.table_name = "T5";
  d.order_type = "DINE IN";
  d.order_date = "2024-05-01";
  d.is_reprint = true;
  d.items.push_back(item("Tea", 2));
  // Chosen to wrap: "Paneer Butter Masala" is 20 characters and "Special" no longer fits in the 23
  // of the name column. The first row therefore ends in 3 + 4 spaces, and the quantity moves to
  // the second.
  KOTItem thali = item("Paneer Butter Masala Special Thali Combo", 1);
  thali.modifiers = std::vector<ModifierItem>{modifier("Extra Cheese", 2)};
  thali.notes = "Less spicy";
  d.items.push_back(thali);

  // A command sent after a line feed decodes at the start of the following line, which is why
  // "{/bold}" opens the line after each bold one. The total is 2 + 1 = 3; the modifier's quantity
  // of 2 is not counted.
  const std::string expected = join({
      "{init}{center}{bold}SPICE HUB",
      "{/bold}{center}12 MG Road, Pune",
      "{center}{bold}Kitchen Order Ticket",
      "{/bold}{center}{bold}*** REPRINT ***",
      "{/bold}{left}{bold}KOT No: 42" + sp(12) + "Token: 7",
      "{/bold}For: DINE IN",
      "Table: T5",
      "Date: 2024-05-01  Time: 12:30 PM",
      std::string(30, '-'),
      "No ITEM" + sp(20) + "QTY",
      std::string(30, '-'),
      "1. Tea" + sp(23) + "2",
      "2. Paneer Butter Masala" + sp(7),
      "   Special Thali Combo" + sp(7) + "1",
      "   --Extra Cheese x2",
      "   Less spicy",
      std::string(30, '-'),
      "{center}Total Qty: 3",
      "",
      "{left}",
      "{cut}",
  });
  EXPECT_EQ(decode(layout_kot(d)), expected);
}

TEST(KotLayout, FullTicketOnWidePaperWithoutOptionalParts) {
  PrintKOTData d = base_kot(std::nullopt);
  d.items.push_back(item("Masala Dosa", 1));
  // With no restaurant name, bold is switched on and off around nothing and the centring command
  // repeats; the expected text keeps these idle commands. The item row has 38 - 11 = 27 spaces of
  // name padding and 4 before the quantity, 31 together.
  const std::string expected = join({
      "{init}{center}{bold}{/bold}{center}{center}{bold}Kitchen Order Ticket",
      "{/bold}{left}{bold}KOT No: 42",
      "{/bold}For: TAKE AWAY",
      "Time: 12:30 PM",
      std::string(46, '-'),
      "No ITEM" + sp(36) + "QTY",
      std::string(46, '-'),
      "1. Masala Dosa" + sp(31) + "1",
      std::string(46, '-'),
      "{center}Total Qty: 1",
      "",
      "{left}",
      "{feed-cut}",
  });
  EXPECT_EQ(decode(layout_kot(d)), expected);
}

TEST(KotLayout, RuleHeaderAndCutPerPaper) {
  struct Case {
    std::optional<std::string> paper;
    std::size_t width;
    std::string header;
    std::string cut;
  };
  const std::string narrow_header = "No ITEM" + sp(20) + "QTY";
  const std::string wide_header = "No ITEM" + sp(36) + "QTY";
  // The size is matched exactly: "58MM" and " 58mm" are not the narrow size and get the 46-column
  // layout with its feeding cut.
  const Case cases[] = {
      {"58mm", 30, narrow_header, "{cut}"},          {"80mm", 46, wide_header, "{feed-cut}"},
      {"58MM", 46, wide_header, "{feed-cut}"},       {" 58mm", 46, wide_header, "{feed-cut}"},
      {std::nullopt, 46, wide_header, "{feed-cut}"},
  };
  for (const auto& c : cases) {
    const auto body = body_lines(base_kot(c.paper));
    const std::string label = c.paper.value_or("<none>");
    // The checks below index the first two lines and the last, so a short body must end the test
    // here.
    ASSERT_GE(body.size(), 4U) << label;
    EXPECT_EQ(body[0], std::string(c.width, '-')) << label;
    EXPECT_EQ(body[1], c.header) << label;
    EXPECT_EQ(body[1].size(), c.width) << label;
    EXPECT_EQ(body.back(), c.cut) << label;
  }
  // Looks at raw bytes so that the cut does not rest on the decoder alone: a line feed, then the
  // three bytes of the narrow paper's cut command.
  const auto raw = layout_kot(base_kot("58mm"));
  EXPECT_EQ(std::vector<std::uint8_t>(raw.end() - 4, raw.end()),
            (std::vector<std::uint8_t>{0x0A, 0x1D, 0x56, 0x01}));
}

TEST(KotLayout, KotNumberLine) {
  struct Case {
    const char* name;
    std::optional<std::string> paper;
    std::string order;
    std::optional<std::string> token;
    std::string expected;
  };
  // The narrow cases walk over the edge of the 30-byte line. A 13-digit number gives 21 + 8 = 29
  // bytes, so the single space fills the line exactly; 14 digits give 30 and the space makes 31;
  // the "ORD-" number with a two-digit token gives 23 + 9 = 32, so the line ends up at 33.
  const Case cases[] = {
      {"token_right_aligned", "58mm", "42", "7", "KOT No: 42" + sp(12) + "Token: 7"},
      {"token_wide", std::nullopt, "42", "7", "KOT No: 42" + sp(28) + "Token: 7"},
      {"one_short_of_line_one_space", "58mm", "1234567890123", "7",
       "KOT No: 1234567890123 Token: 7"},
      {"parts_reach_line_one_space", "58mm", "12345678901234", "7",
       "KOT No: 12345678901234 Token: 7"},
      {"parts_exceed_line_one_space", "58mm", "ORD-2024-000123", "15",
       "KOT No: ORD-2024-000123 Token: 15"},
      {"blank_token_dropped", "58mm", "42", " \t", "KOT No: 42"},
      {"empty_token_dropped", "58mm", "42", "", "KOT No: 42"},
      {"no_token", "58mm", "42", std::nullopt, "KOT No: 42"},
      // Spacing counts bytes: the rupee sign takes three, so the line is 28
      // characters long.
      {"bytes_not_chars", "58mm", "\u20b91", "7", "KOT No: \u20b91" + sp(10) + "Token: 7"},
  };
  for (const auto& c : cases) {
    PrintKOTData d = base_kot(c.paper);
    d.order_number = c.order;
    d.token_no = c.token;
    const auto lines = lines_of(decode(layout_kot(d)));
    const auto it = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("KOT No: ") != std::string::npos;
    });
    ASSERT_NE(it, lines.end()) << c.name;
    // The commands in front belong to the comparison: bold from the heading ends, then left
    // alignment and bold for the number begin.
    EXPECT_EQ(*it, "{/bold}{left}{bold}" + c.expected) << c.name;
  }
  // Checks the table's own arithmetic: 10 + 12 + 8 fills the narrow line.
  EXPECT_EQ(cases[0].expected.size(), 30U);
}

TEST(KotLayout, TableLineRule) {
  struct Case {
    std::string table;
    std::string order_type;
    std::optional<std::string> line;
  };
  // The excluded names match by exact case, so "TAKEAWAY" drops the line while "Takeaway" prints
  // as a table. Room detection does not depend on case, as "Room 101" and "ROOM-5" show. "Counter"
  // is dropped because it equals its order type.
  const Case cases[] = {
      {"T5", "DINE IN", "Table: T5"},
      {"Room 101", "DINE IN", "Room Number: Room 101"},
      {"ROOM-5", "DINE IN", "Room Number: ROOM-5"},
      {"", "DINE IN", std::nullopt},
      {"TAKEAWAY", "DINE IN", std::nullopt},
      {"DELIVERY", "DINE IN", std::nullopt},
      {"Dine In", "DINE IN", std::nullopt},
      {"Takeaway", "DINE IN", "Table: Takeaway"},
      {"Counter", "Counter", std::nullopt},
  };
  for (const auto& c : cases) {
    PrintKOTData d = base_kot("58mm");
    d.table_name = c.table;
    d.order_type = c.order_type;
    const auto lines = lines_of(decode(layout_kot(d)));
    const auto for_line = std::find(lines.begin(), lines.end(), "{/bold}For: " + c.order_type);
    ASSERT_NE(for_line, lines.end()) << c.table;
    // A table line stands directly below the "For:" line. When there is none, the time line moves
    // up into its place, because the base record has no date.
    const std::string& next = *(for_line + 1);
    if (c.line) {
      EXPECT_EQ(next, *c.line) << c.table;
    } else {
      EXPECT_EQ(next, "Time: 12:30 PM") << c.table;
    }
  }
}

TEST(KotLayout, DateAndTimeLine) {
  struct Case {
    std::optional<std::string> date;
    std::string expected;
  };
  // An empty date differs from an absent one: it keeps the dated form, and the space after "Date:"
  // joins the two before "Time:" to make three.
  for (const auto& c : {Case{std::nullopt, "Time: 12:30 PM"}, Case{"", "Date:   Time: 12:30 PM"},
                        Case{"01/05/2024", "Date: 01/05/2024  Time: 12:30 PM"}}) {
    PrintKOTData d = base_kot("58mm");
    d.order_date = c.date;
    const auto lines = lines_of(decode(layout_kot(d)));
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.expected), lines.end()) << c.expected;
  }
}

TEST(KotLayout, ItemRowsModifiersNotesAndTotal) {
  struct Case {
    const char* name;
    std::vector<KOTItem> items;
    std::vector<std::string> rows;  // between the header's rule and the closing rule
    std::string total;
  };
  // Quantities 1, 0 and -3 print no count; 2 is the first that does. The modifier with an empty
  // name still prints its two dashes.
  KOTItem cheese = item("Pizza", 1);
  cheese.modifiers = std::vector<ModifierItem>{
      modifier("Extra Cheese", 1), modifier("Extra Cheese", 0), modifier("Extra Cheese", -3),
      modifier("Extra Cheese", 2), modifier("", 1)};
  KOTItem blank_notes = item("Tea", 1);
  blank_notes.notes = " \t ";
  KOTItem noted = item("Tea", 1);
  // Notes are set before modifiers here, yet print after them: the layout fixes the order.
  noted.notes = "No sugar please";
  noted.modifiers = std::vector<ModifierItem>{modifier("Lemon", 1)};
  KOTItem long_mod = item("Tea", 1);
  // "--Ginger and cardamom" is 21 characters and " with" would pass 23, so the rest wraps, taking
  // the " x3" along and starting without dashes.
  long_mod.modifiers = std::vector<ModifierItem>{modifier("Ginger and cardamom with honey", 3)};
  std::vector<KOTItem> ten(10, item("Tea", 1));
  // Expected spaces are name padding plus quantity padding. For "Tea" that is 20 + 3 = 23, and for
  // a quantity of -1 one less, as the sign takes a place. In the three-line name the middle row is
  // padded across both columns, 23 + 4 - 19 = 8, and the quantity appears in the last row.
  const Case cases[] = {
      {"modifier_quantities",
       {cheese},
       {"1. Pizza" + sp(21) + "1", "   --Extra Cheese", "   --Extra Cheese", "   --Extra Cheese",
        "   --Extra Cheese x2", "   --"},
       "Total Qty: 1"},
      {"blank_notes_print_nothing", {blank_notes}, {"1. Tea" + sp(23) + "1"}, "Total Qty: 1"},
      {"notes_after_modifiers",
       {noted},
       {"1. Tea" + sp(23) + "1", "   --Lemon", "   No sugar please"},
       "Total Qty: 1"},
      {"modifier_wraps_at_name_column",
       {long_mod},
       {"1. Tea" + sp(23) + "1", "   --Ginger and cardamom", "   with honey x3"},
       "Total Qty: 1"},
      {"negative_quantity",
       {item("Tea", 3), item("Tea", -1)},
       {"1. Tea" + sp(23) + "3", "2. Tea" + sp(22) + "-1"},
       "Total Qty: 2"},
      {"three_name_lines",
       {item("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll", 4)},
       {"1. aaaa bbbb cccc dddd" + sp(4) + sp(4), "   eeee ffff gggg hhhh" + sp(8),
        "   iiii jjjj kkkk llll" + sp(4) + "   4"},
       "Total Qty: 4"},
      {"empty_items", {}, {}, "Total Qty: 0"},
  };
  for (const auto& c : cases) {
    PrintKOTData d = base_kot("58mm");
    d.items = c.items;
    const auto body = body_lines(d);
    // The parts around the rows are the same in each case, so the table holds just the rows and
    // the total.
    std::vector<std::string> expected = {std::string(30, '-'), "No ITEM" + sp(20) + "QTY",
                                         std::string(30, '-')};
    expected.insert(expected.end(), c.rows.begin(), c.rows.end());
    expected.push_back(std::string(30, '-'));
    expected.push_back("{center}" + c.total);
    expected.insert(expected.end(), {"", "{left}", "{cut}"});
    EXPECT_EQ(body, expected) << c.name;
  }

  // Serial texts: "10." fills the column, "100." pushes the row right.
  PrintKOTData d = base_kot("58mm");
  d.items.assign(100, item("Tea", 1));
  const auto body = body_lines(d);
  // Three lines (rule, header, rule) come before the items, so item n sits at index 3 + n - 1;
  // this is the tenth.
  EXPECT_EQ(body[3 + 9], "10.Tea" + sp(23) + "1");
  // One byte wider than the serial column, so this row is 31 long instead of 30.
  EXPECT_EQ(body[3 + 99], "100.Tea" + sp(23) + "1");
  // Index 3 + 100 is the closing rule and the total follows it.
  EXPECT_EQ(body[3 + 100 + 1], "{center}Total Qty: 100");
}

TEST(KotLayout, HeadingNameAddressAndReprint) {
  struct Case {
    const char* name;
    std::optional<std::string> restaurant;
    std::optional<std::string> address;
    std::optional<bool> reprint;
    std::string head;  // everything before the KOT No line
  };
  const std::string ticket = "{center}{bold}Kitchen Order Ticket\n{/bold}";
  // An absent name prints no line, an empty one prints an empty line, and a blank or empty address
  // prints nothing. The long name shows that capitals come before wrapping: "THE GRAND STRASSE
  // KITCHEN AND" is 29 characters, so "BAR" goes to a second line.
  const Case cases[] = {
      {"absent_name", std::nullopt, std::nullopt, std::nullopt,
       "{init}{center}{bold}{/bold}{center}" + ticket},
      {"empty_name_one_empty_line", "", std::nullopt, std::nullopt,
       "{init}{center}{bold}\n{/bold}{center}" + ticket},
      {"blank_address_nothing", "Dhaba", " \t", false,
       "{init}{center}{bold}DHABA\n{/bold}{center}" + ticket},
      {"long_name_wraps_in_capitals", "The Grand Stra\u00dfe Kitchen and Bar", "", std::nullopt,
       "{init}{center}{bold}THE GRAND STRASSE KITCHEN AND\nBAR\n{/bold}{center}" + ticket},
      {"reprint_banner", std::nullopt, "MG Road", true,
       "{init}{center}{bold}{/bold}{center}MG Road\n" + ticket +
           "{center}{bold}*** REPRINT ***\n{/bold}"},
  };
  for (const auto& c : cases) {
    PrintKOTData d = base_kot("58mm");
    d.restaurant_name = c.restaurant;
    d.restaurant_address = c.address;
    d.is_reprint = c.reprint;
    const std::string text = decode(layout_kot(d));
    // If the marker is not found, the whole text is compared and the case fails.
    EXPECT_EQ(text.substr(0, text.find("{left}{bold}KOT No")), c.head) << c.name;
  }
}

TEST(KotLayout, OrderTextsCannotCarryPrinterCommands) {
  PrintKOTData d = base_kot("58mm");
  d.restaurant_name = "Spice\x1B@";
  // The literal is split because a hex escape swallows every hex digit after it: "\x01" followed
  // directly by "2" would be read as one escape. The item name below is split before its "E" for
  // the same reason.
  d.order_number =
      "4\x1D"
      "V\x01"
      "2";
  d.table_name = "T\t5";
  d.order_type = "DINE\rIN";
  d.order_time = "12:30\x7F";
  // Cleaning leaves nothing of this token, so the number line must end right after "4V2".
  d.token_no = "\x1B";
  KOTItem tea = item(
      "Tea\x1B"
      "E\x01",
      1);
  tea.modifiers = std::vector<ModifierItem>{modifier("Le\x10mon", 1)};
  tea.notes = "hot\x1C";
  d.items.push_back(tea);

  const auto bytes = layout_kot(d);
  const std::string text = decode(bytes);
  // Only the layout's own commands remain: no {xNN} for stray control bytes.
  EXPECT_EQ(text.find("{x"), std::string::npos) << text;
  // The trailing line feeds prove that nothing is left behind the text. The item row has none, as
  // its padding and quantity follow.
  for (const char* expected : {"SPICE@\n", "KOT No: 4V2\n", "For: DINEIN\n", "Table: T5\n",
                               "Time: 12:30\n", "1. TeaE", "   --Lemon\n", "   hot\n"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

}  // namespace
}  // namespace qm
