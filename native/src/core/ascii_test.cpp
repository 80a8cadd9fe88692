#include "core/ascii.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(AsciiLower, ChangesOnlyTheLettersAToZ) {
  struct Case {
    std::string_view in;
    std::string_view out;
  };
  const Case cases[] = {
      {"HTTPS", "https"},
      {"Content-Type", "content-type"},
      {"@AZ[`az{", "@az[`az{"},                  // the neighbours of both letter ranges stay
      {"\xC3\x80PFEL.JPG", "\xC3\x80pfel.jpg"},  // UTF-8 (À) is left alone
      {"\xC0\xDE\xFF", "\xC0\xDE\xFF"},          // Latin-1 capitals are not ASCII
      {std::string_view("A\0B", 3), std::string_view("a\0b", 3)},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ascii_lower(c.in), c.out) << c.in;
}

TEST(AsciiLower, ComparesIgnoringCase) {
  struct Case {
    std::string_view a;
    std::string_view b;
    bool equal;
  };
  const Case cases[] = {
      {"Content-Type", "content-type", true},
      {"EXPECT", "expect", true},
      {"expect", "expects", false},
      {"\xC3\x80", "\xC3\xA0", false},  // À and à differ outside ASCII
      {"[", "{", false},
      {"", "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ascii_equal_ignoring_case(c.a, c.b), c.equal) << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace qm
