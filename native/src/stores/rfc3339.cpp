/*
 * Splits a UTC time point into calendar date, time of day and nanoseconds, and prints them with
 * the shortest of three fraction widths that loses nothing.
 */
#include "stores/rfc3339.h"

#include <fmt/format.h>

namespace qm::stores {

std::string rfc3339_utc(std::chrono::sys_time<std::chrono::nanoseconds> t) {
  using namespace std::chrono;
  // floor rounds down before 1970 too, so the time of day is never negative: 250 ms before the
  // epoch is day 1969-12-31 plus 23:59:59.750.
  const auto day = floor<days>(t);
  const year_month_day date(day);
  const hh_mm_ss<nanoseconds> time(t - day);
  std::string out =
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  time.hours().count(), time.minutes().count(), time.seconds().count());
  const auto nanos = time.subseconds().count();
  // The coarsest unit is tried first, since a whole number of milliseconds is also one of
  // microseconds. 120'000 ns fails here, passes the next test and prints 120 as .000120.
  if (nanos % 1'000'000 == 0) {
    if (nanos != 0) out += fmt::format(".{:03}", nanos / 1'000'000);
  } else if (nanos % 1'000 == 0) {
    out += fmt::format(".{:06}", nanos / 1'000);
  } else {
    out += fmt::format(".{:09}", nanos);
  }
  out += "+00:00";
  return out;
}

std::string now_rfc3339_utc() {
  return rfc3339_utc(
      std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now()));
}

}  // namespace qm::stores
