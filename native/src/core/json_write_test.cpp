// Values written straight to text must read exactly as the library's own
// compact dump of the same value, byte for byte.
#include "core/json_write.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>


namespace qm {
namespace {

// The reference text. The `replace` handler matters for the broken UTF-8 cases: the library's
// default handler throws on them.
std::string dump(const OJson& j) { return j.dump(-1, ' ', false, OJson::error_handler_t::replace); }

// The one-key object each writer gives for `value`.
template <class V>
std::pair<std::string, std::string> both(const V& value) {
  OJson j;
  ObjectWriter(j, 1).add("k", value);
  std::string text;
  // The temporary writer dies at the end of this statement, and its destructor adds the closing
  // brace. Held in a named variable, it would leave `text` without the brace when the pair is
  // built.
  TextWriter(text).add("k", value);
  return {dump(j), text};
}

TEST(TextWriter, StringsReadAsTheLibraryWritesThem) {
  const char* const cases[] = {
      "",
      "Paneer Tikka",
      "say \"when\"",
      R"(C:\orders\today)",
      "tab\there, line\nthere, \r\b\f",
      "\x01\x02\x1f and \x7f",
      "₹ 180 · पनीर टिक्का 🍛",
      "cut \xe2\x82 short",
      "lone \xff byte",
      "\xc0\xaf overlong",
      "\xed\xa0\x80 a surrogate in UTF-8",
      "ends in a lead byte \xf0",
  };
  for (const char* c : cases) {
    const auto [library, ours] = both(std::string(c));
    EXPECT_EQ(ours, library) << '"' << c << '"';
  }
  // A zero byte inside is kept and escaped, as the library does.
  const std::string with_nul("a\0b", 3);
  // The length is given above because a string built from a bare literal would stop at the zero
  // byte.
  const auto [library, ours] = both(with_nul);
  EXPECT_EQ(ours, library);
  // A fixed text as well, so that the two writers cannot pass by agreeing on a wrong one.
  EXPECT_EQ(ours, R"({"k":"a\u0000b"})");
}

TEST(TextWriter, NumbersAndOtherValuesReadAsTheLibraryWritesThem) {
  // Negative zero must keep its sign, very large and very small values need an exponent, and NaN
  // and both infinities must come out as null.
  const double doubles[] = {0.0,     -0.0,   180.0,   390.5,   0.1,     2.5,   -0.5,
                            1e21,    1e-7,   1e15,    1e16,    123.456, 1.0 / 3.0,
                            5e-324,  std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
  for (const double d : doubles) {
    const auto [library, ours] = both(d);
    EXPECT_EQ(ours, library) << d;
  }
  const std::int64_t integers[] = {0, -1, 42, std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max()};
  for (const std::int64_t i : integers) {
    const auto [library, ours] = both(i);
    EXPECT_EQ(ours, library) << i;
  }
  // A 32-bit value takes the `int` overload, which widens it to 64 bits before writing.
  EXPECT_EQ(both(std::int32_t{-7}).second, both(std::int32_t{-7}).first);
  EXPECT_EQ(both(true).second, both(true).first);
  EXPECT_EQ(both(false).second, both(false).first);
  EXPECT_EQ(both(std::optional<std::string>{}).second, R"({"k":null})");
  EXPECT_EQ(both(std::optional<double>{2.5}).second, both(std::optional<double>{2.5}).first);
  std::string built;
  // The inner list starts with a number, so it is an array and `a` is its key. The byte 0xff must
  // come out as U+FFFD.
  write_json(built, OJson{{"a", {1, "x\xff"}}});
  EXPECT_EQ(built, dump(OJson{{"a", {1, "x\xff"}}}));
}

}  // namespace
}  // namespace qm
