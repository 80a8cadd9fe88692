/*
 * Pins the exact text for chosen time points, covering each fraction width, dates before and at
 * the epoch and a leap day, and then checks only the shape of the present time, whose value cannot
 * be known.
 */
#include "stores/rfc3339.h"

#include <gtest/gtest.h>

#include <regex>

namespace qm::stores {
namespace {

using namespace std::chrono;

// Each width is tried with small values as well, because those need leading zeros: 1 ms must give
// .001, and 100 ns must give .000000100.
TEST(Rfc3339, FractionOnlyWhenNeededWithTheFewestExactDigits) {
  const sys_days day = year{2024} / 3 / 9;
  const auto at = day + 7h + 5min + 3s;
  struct Case {
    nanoseconds sub;
    const char* text;
  };
  for (const Case& c : {
           Case{0ns, "2024-03-09T07:05:03+00:00"},
           Case{500ms, "2024-03-09T07:05:03.500+00:00"},
           Case{1ms, "2024-03-09T07:05:03.001+00:00"},
           Case{120us, "2024-03-09T07:05:03.000120+00:00"},
           Case{999'999us, "2024-03-09T07:05:03.999999+00:00"},
           Case{100ns, "2024-03-09T07:05:03.000000100+00:00"},
           Case{123'456'789ns, "2024-03-09T07:05:03.123456789+00:00"},
       }) {
    // The nanosecond count is printed on failure to show which case broke.
    EXPECT_EQ(rfc3339_utc(at + c.sub), c.text) << c.sub.count();
  }
}

TEST(Rfc3339, DatesAndTimesAtTheirEdges) {
  EXPECT_EQ(rfc3339_utc(sys_days{year{1970} / 1 / 1}), "1970-01-01T00:00:00+00:00");
  // 2000 is divisible by 400 and so has a 29 February, although it is a century year.
  EXPECT_EQ(rfc3339_utc(sys_days{year{2000} / 2 / 29} + 23h + 59min + 59s),
            "2000-02-29T23:59:59+00:00");
  // Before the epoch the sub-second part still counts forward from the
  // whole second below.
  EXPECT_EQ(rfc3339_utc(sys_days{year{1970} / 1 / 1} - 250ms), "1969-12-31T23:59:59.750+00:00");
}

TEST(Rfc3339, NowIsUtcWithTheNumericOffset) {
  const std::string now = now_rfc3339_utc();
  // The fraction is optional because the clock may land on a whole second.
  EXPECT_TRUE(std::regex_match(
      now, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{3}|\.\d{6}|\.\d{9})?\+00:00)")))
      << now;
}

}  // namespace
}  // namespace qm::stores
