/*
 * Checks the byte streams that the receipt and plain text layouts build, with no printer involved.
 * Tables compare the decoded stream, where commands read as names such as {init}, while
 * comparisons with bytes joined by `cat` fix the exact codes behind those names.
 */
#include "printing/text_print.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "escpos_decode.h"

namespace qm {
namespace {

using namespace std::string_view_literals;
using testing_escpos::decode;

// Takes views that carry a length, because some commands hold a zero byte: "a\x00"sv counts two
// bytes, while a plain C string would end after the "a".
std::vector<std::uint8_t> cat(std::initializer_list<std::string_view> parts) {
  std::vector<std::uint8_t> out;
  for (const auto p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(ReceiptText, PrologueTextLineFeedAndCutByPaperSize) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> paper;
    std::string expected;
  };
  const Case cases[] = {
      {"narrow", "BILL", "58mm", "{init}{left}BILL\n{cut}"},
      {"wide", "BILL", "80mm", "{init}{left}BILL\n{feed-cut}"},
      {"capitals_are_wide", "BILL", "58MM", "{init}{left}BILL\n{feed-cut}"},
      {"absent_is_wide", "BILL", std::nullopt, "{init}{left}BILL\n{feed-cut}"},
      {"empty_text", "", "58mm", "{init}{left}\n{cut}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode(layout_receipt_text(c.text, c.paper)), c.expected) << c.name;
  }
  // The escape and its letter are separate literals because a hex escape takes in every hex digit
  // after it, and "a" is one.
  EXPECT_EQ(layout_receipt_text("BILL", std::string("58mm")), cat({"\x1B@"sv,
                                                                   "\x1B"
                                                                   "a\x00"sv,
                                                                   "BILL\n"sv, "\x1DV\x01"sv}));
}

TEST(ReceiptText, PageCommandsAndControlBytesPassUnchanged) {
  // The page lays out its own bold and alignment commands; nothing is removed.
  const auto text =
      "\x1B"
      "E\x01"
      "TOTAL\x1B"
      "E\x00"
      "\t\r\x7F\u20b9"sv;
  EXPECT_EQ(layout_receipt_text(text, std::nullopt), cat({"\x1B@"sv,
                                                          "\x1B"
                                                          "a\x00"sv,
                                                          text, "\n"sv, "\x1DV\x42\x00"sv}));
}

TEST(PlainText, InitTextAndFeedCutOnly) {
  const auto text =
      "Hello\n\x1B"
      "a\x01"
      "X\x00"sv;
  // The text ends in a zero byte with the cut right behind it, so an added line feed or a text
  // ended early at the zero would fail here.
  EXPECT_EQ(layout_plain_text(text), cat({"\x1B@"sv, text, "\x1DV\x42\x00"sv}));
  EXPECT_EQ(decode(layout_plain_text("")), "{init}{feed-cut}");
}

}  // namespace
}  // namespace qm
