/*
 * Table-driven checks of the paper metrics, the word wrap, the receipt columns and the text
 * helpers. Tests loop over rows of input and expected output; two of the column tables already
 * call the row builder while the table is being built, so their loops just compare. Expected
 * receipt rows are spelled out cell by cell, in the order name, quantity, space, rate, price,
 * which shows where a column border moved.
 */
#include "printing/text_format.h"

#include <gtest/gtest.h>

#include "escpos_decode.h"

#include <string>
#include <vector>

#include "printing/escpos.h"

namespace qm::escpos {
namespace {

using testing_escpos::sp;

using Lines = std::vector<std::string>;

// The paper text has to match exactly: capitals, a blank at either end, an empty text and a
// missing value give the wide metrics. The two cut commands have different lengths, so they are
// compared as vectors.
TEST(PaperSize, OnlyExactNarrowTextSelectsThirtyColumnsAndShortCut) {
  struct Case {
    std::optional<std::string> paper;
    std::uint32_t width;
    std::uint32_t dots;
    std::vector<std::uint8_t> cut;
  };
  const std::vector<std::uint8_t> short_cut{0x1D, 0x56, 0x01};
  const std::vector<std::uint8_t> feed_cut{0x1D, 0x56, 0x42, 0x00};
  const Case cases[] = {
      {"58mm", 30, 384, short_cut},      {"58MM", 46, 576, feed_cut}, {" 58mm", 46, 576, feed_cut},
      {"58mm ", 46, 576, feed_cut},      {"80mm", 46, 576, feed_cut}, {"", 46, 576, feed_cut},
      {std::nullopt, 46, 576, feed_cut},
  };
  for (const auto& c : cases) {
    const PaperMetrics m = paper_metrics(c.paper);
    const std::string label = c.paper.value_or("<none>");
    EXPECT_EQ(get_char_per_line(c.paper), c.width) << label;
    EXPECT_EQ(m.raster_width_dots, c.dots) << label;
    EXPECT_EQ(std::vector<std::uint8_t>(m.cut.begin(), m.cut.end()), c.cut) << label;
  }
}

TEST(WrapText, CountsBytesAndSplitsAtAnyWhiteSpace) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t width;
    Lines expected;
  };
  const std::string letters25 = "abcdefghijklmnopqrstuvwxy";
  // Widths are bytes. "abcd efghi" just fits, as 4 + 1 + 5 = 10. The tail "kl" of a cut word stays
  // open and takes "mn" and "op", 8 bytes in all. Three two-byte letters at width 3 give three
  // lines, since a second letter would need 4 bytes.
  const Case cases[] = {
      {"empty", "", 10, {""}},
      {"blanks_only", " \t\n\u3000", 10, {""}},
      {"word_per_line", "Paneer Butter Masala", 10, {"Paneer", "Butter", "Masala"}},
      {"exact_width_fits", "abcd efghi", 10, {"abcd efghi"}},
      {"long_word_cut", letters25, 10, {"abcdefghij", "klmnopqrst", "uvwxy"}},
      {"long_word_after_short", "ab cdefghijklmn", 10, {"ab", "cdefghijkl", "mn"}},
      {"remainder_takes_next_word", "abcdefghijkl mn op", 10, {"abcdefghij", "kl mn op"}},
      {"line_break_is_a_blank", "Tea\nLatte", 20, {"Tea Latte"}},
      {"runs_collapse_and_ends_trim", "  Tea \t\u00A0 Latte\u3000", 20, {"Tea Latte"}},
      {"zero_width_counts_as_one", "ab", 0, {"a", "b"}},
      // Multi-byte characters: a cut never splits one; the piece ends before it.
      {"two_byte_chars_cut_before", "\u00e9\u00e9\u00e9", 3, {"\u00e9", "\u00e9", "\u00e9"}},
      {"char_wider_than_line_whole", "\u20b9", 1, {"\u20b9"}},
      {"bytes_not_chars", "\u20b950 Tea", 6, {"\u20b950", "Tea"}},
      // U+200B is not white space: it stays inside the word.
      {"zero_width_space_is_not_blank", "a\u200bb", 10, {"a\u200bb"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wrap_text(c.text, c.width), c.expected) << c.name;
  }
}

TEST(Columns, FloatColumnWidths) {
  struct Case {
    std::uint32_t w;
    ColumnWidths expected;
  };
  // For 46 the products are about 26.2, 4.6 and 6.9, truncated to 26, 4 and 6, and the price gets
  // the remaining 10.
  const Case cases[] = {
      {30, {17, 3, 4, 6}},
      {46, {26, 4, 6, 10}},
      {0, {0, 0, 0, 0}},
      // 0.57 × 100 in 32-bit floats is exactly 57; 64-bit floats would give 56.
      {100, {57, 10, 15, 18}},
  };
  for (const auto& c : cases) {
    // ColumnWidths has no equality operator, so the fields are compared one by one.
    const ColumnWidths got = column_widths(c.w);
    EXPECT_EQ(got.name, c.expected.name) << c.w;
    EXPECT_EQ(got.qty, c.expected.qty) << c.w;
    EXPECT_EQ(got.rate, c.expected.rate) << c.w;
    EXPECT_EQ(got.price, c.expected.price) << c.w;
  }
}

TEST(Columns, RowsAreOneWiderThanTheLine) {
  struct Case {
    const char* name;
    std::string got;
    std::string expected;
  };
  // At 30 the cells are 17 + 3 + 1 + 4 + 6 = 31 characters: ITEM needs 13 blanks, QTY and RATE
  // fill theirs, PRICE gets one blank in front. At width 0 the cells vanish and the separating
  // space is left.
  const Case cases[] = {
      {"header_narrow", create_columns("ITEM", "QTY", "RATE", "PRICE", 30),
       "ITEM" + sp(13) + "QTY" + " " + "RATE" + " PRICE"},
      {"header_wide", create_columns("ITEM", "QTY", "RATE", "PRICE", 46),
       "ITEM" + sp(22) + "QTY " + " " + "RATE  " + sp(5) + "PRICE"},
      {"cells_cut_narrow", create_columns("A very long item name", "1234", "12345", "12345.00", 30),
       "A very long item " + std::string("123") + " " + "1234" + "12345."},
      {"cells_count_characters",
       create_columns("Cr\u00e8me br\u00fbl\u00e9e extra", "1", "2", "3", 30),
       std::string("Cr\u00e8me br\u00fbl\u00e9e extr") + "1  " + " " + "2   " + sp(5) + "3"},
      {"zero_width_columns", create_columns("ITEM", "QTY", "RATE", "PRICE", 0), " "},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
  // These two checks go by position, so the narrow and the wide header must stay the first two
  // rows of the table.
  EXPECT_EQ(char_count(cases[0].got), 31U);
  EXPECT_EQ(char_count(cases[1].got), 47U);
}

TEST(Columns, ItemRowsWrappedAndSingleLine) {
  struct Case {
    const char* name;
    Lines got;
    Lines expected;
  };
  const std::string biryani = "Chicken Biryani Family Pack";  // 27 bytes, name column 17
  // The 14 characters after the name column at width 30: quantity 3, space 1, rate 4, price 6.
  const std::string numbers58 = "1  " + std::string(" ") + "250 " + "250.00";
  // Single-line mode changes nothing for "Tea", which fits its column. The 27-byte name breaks
  // after "Chicken Biryani", because " Family" would make 22 bytes against 17. In single-line mode
  // it fits whole into 30, and the numbers move to a row of their own behind 17 blanks.
  const Case cases[] = {
      {"tea_wide",
       create_columns_with_wrap("Tea", "2", "20", "40.00", 46, false),
       {"Tea" + sp(23) + "2" + sp(3) + " " + "20" + sp(4) + sp(5) + "40.00"}},
      {"tea_wide_single_line_short_name",
       create_columns_with_wrap("Tea", "2", "20", "40.00", 46, true),
       {"Tea" + sp(23) + "2" + sp(3) + " " + "20" + sp(4) + sp(5) + "40.00"}},
      {"long_name_wrapped",
       create_columns_with_wrap(biryani, "1", "250", "250.00", 30, false),
       {"Chicken Biryani" + sp(2) + numbers58, "Family Pack"}},
      {"long_name_single_line",
       create_columns_with_wrap(biryani, "1", "250", "250.00", 30, true),
       {biryani, sp(17) + numbers58}},
      // One word longer than the column is long too; the first line is never cut.
      {"one_long_word_single_line",
       create_columns_with_wrap("Chickenbiryanifamily", "1", "250", "250.00", 30, true),
       {"Chickenbiryanifamily", sp(17) + numbers58}},
      {"price_cut_to_column",
       create_columns_with_wrap("Tea", "1", "20", "12345.00", 30, false),
       {"Tea" + sp(14) + "1  " + " " + "20  " + "12345."}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
  EXPECT_EQ(char_count(cases[0].got[0]), 47U);
}

// "--Extra Cheese Extra" is 20 bytes and " Spicy" would make 26, over the 24 available, so the
// first line gets 4 blanks of padding. In the last case a line width of 4 gives the columns 2, 0,
// 0 and 2, so the three blanks after "a" are the separator and an empty price cell.
TEST(Columns, ModifierRowsLineUpWithItems) {
  // The receipt's modifier name "--Extra Cheese Extra Spicy Topping" wraps at
  // 24 = 26 - 2 bytes; later lines keep the prefix and are not padded.
  EXPECT_EQ(
      format_modifier_row("--Extra Cheese Extra Spicy Topping", "x2", "+30", "60.00", 46, "  "),
      (Lines{"  --Extra Cheese Extra" + sp(4) + "x2  " + " " + "+30   " + sp(5) + "60.00",
             "  Spicy Topping"}));

  // An empty quantity still takes its full cell of 4 blanks, so the rate does not slide left.
  const Lines single = format_modifier_row("--Mint", "", "+10", "10.00", 46, "  ");
  ASSERT_EQ(single.size(), 1U);
  // The quantity column starts where an item's does: after 26 characters.
  EXPECT_EQ(single[0], "  --Mint" + sp(18) + sp(4) + " " + "+10   " + sp(5) + "10.00");
  EXPECT_EQ(char_count(single[0]), 47U);

  // A prefix wider than the name column leaves a name width of 0 (wrapped as 1).
  EXPECT_EQ(format_modifier_row("ab", "", "", "", 4, "   "), (Lines{"   a" + sp(3), "   b"}));
}

TEST(TextHelpers, CaseBlanksPaddingAndSafeForm) {
  struct Upper {
    std::string in, out;
  };
  // The mapping may change the number of characters: ß becomes SS and the single ligature U+FB01
  // becomes FI. The rupee sign has no case and stays.
  for (const auto& c : {Upper{"Spice Hub", "SPICE HUB"}, Upper{"stra\u00dfe", "STRASSE"},
                        Upper{"caf\u00e9", "CAF\u00c9"}, Upper{"\ufb01sh", "FISH"},
                        Upper{"\u20b950 thali", "\u20b950 THALI"}, Upper{"", ""}}) {
    EXPECT_EQ(to_upper(c.in), c.out) << c.in;
  }

  struct Room {
    const char* text;
    bool room;
  };
  // The match is on a substring, so "Bathroom" counts, while letters set apart by blanks do not.
  for (const auto& c :
       {Room{"Room 101", true}, Room{"ROOM-5", true}, Room{"Bathroom", true}, Room{"T5", false},
        Room{"", false}, Room{"R o o m", false}, Room{"Roo", false}}) {
    EXPECT_EQ(mentions_room(c.text), c.room) << c.text;
  }

  EXPECT_TRUE(is_blank(" \t\r\n\u00a0\u3000"));
  EXPECT_FALSE(is_blank("\u200b"));
  EXPECT_EQ(trim("\u3000 Tea\u2003"), "Tea");

  // The accented letter is two bytes but one character, so it gets two blanks, not one.
  EXPECT_EQ(pad_right("\u00e9", 3), "\u00e9  ");
  EXPECT_EQ(pad_left("7", 3), "  7");
  EXPECT_EQ(pad_right("Samosa", 3), "Samosa");  // never cuts
  EXPECT_EQ(cell_left("Cr\u00e8me", 3), "Cr\u00e8");
  EXPECT_EQ(cell_right("ab", 4), "  ab");

  struct Safe {
    std::string in, out;
  };
  // The length 3 is given because a plain literal would end at the zero byte. The literal with
  // "cut" is split since a hex escape takes as many hex digits as follow, and \x01 would swallow
  // the "c". Just the control byte is removed; the printable "@" or "V" after it stays.
  for (const auto& c : {Safe{"Tea\x1B@", "Tea@"}, Safe{std::string("a\0b", 3), "ab"},
                        Safe{"\x1D"
                             "V\x01"
                             "cut",
                             "Vcut"},
                        Safe{"a\tb\rc\x7F", "abc"}, Safe{"line\nbreak", "line\nbreak"},
                        Safe{"\u20b950 \u00e9", "\u20b950 \u00e9"}}) {
    EXPECT_EQ(printable(c.in), c.out);
  }
}

}  // namespace
}  // namespace qm::escpos
