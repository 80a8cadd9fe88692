/*
 * Runs both UTF-8 functions over one shared table, so each input has its verdict and its repaired
 * copy checked together. The third argument of the instantiation names every test after its case.
 */
#include "http/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace qm::http {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  bool valid;
  std::string lossy;  // the lossy copy; equal to `bytes` when valid
};

class Utf8Checks : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Checks, ValidityAndLossyCopy) {
  const auto& c = GetParam();
  EXPECT_EQ(is_valid_utf8(c.bytes), c.valid);
  // Valid cases leave `lossy` empty, so the input itself is the expected copy.
  EXPECT_EQ(to_utf8_lossy(c.bytes), c.valid ? c.bytes : c.lossy);
}

// U+FFFD in UTF-8, expected once per invalid unit: E0 80 AF gives three, since 80 is out of range
// after E0 and each byte then fails alone, while the truncated E2 82 gives one.
const std::string kBad = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Checks,
    testing::Values(
        Utf8Case{"empty", "", true, ""},
        Utf8Case{"ascii_longer_than_a_word", "{\"ok\":true,\"n\":12345}", true, ""},
        Utf8Case{"two_three_four_bytes", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x96\xBC", true, ""},
        Utf8Case{"highest_code_point", "\xF4\x8F\xBF\xBF", true, ""},
        Utf8Case{"png_signature", "\x89PNG\r\n", false, kBad + "PNG\r\n"},
        Utf8Case{"non_ascii_after_eight_ascii", "abcdefgh\xFF", false, "abcdefgh" + kBad},
        Utf8Case{"overlong_slash", "\xC0\xAF", false, kBad + kBad},
        Utf8Case{"overlong_three_bytes", "\xE0\x80\xAF", false, kBad + kBad + kBad},
        Utf8Case{"surrogate", "\xED\xA0\x80", false, kBad + kBad + kBad},
        Utf8Case{"above_u10ffff", "\xF4\x90\x80\x80", false, kBad + kBad + kBad + kBad},
        Utf8Case{"truncated_at_end", std::string("a\xE2\x82"), false, "a" + kBad},
        Utf8Case{"latin1_in_path", "/home/ren\xE9/Downloads", false,
                 "/home/ren" + kBad + "/Downloads"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::http
