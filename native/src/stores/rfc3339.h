// Time texts the menu and customer stores write: RFC 3339 in UTC, for
// example "2024-05-01T09:30:00+00:00" or "2024-05-01T09:30:00.25+00:00".
#pragma once

#include <chrono>
#include <string>

namespace qm::stores {

/// "YYYY-MM-DDTHH:MM:SS", then a fraction only when the sub-second part is
/// not zero (3, 6 or 9 digits, the fewest that show the nanoseconds exactly),
/// then "+00:00" (never "Z"). Texts of years 0000 to 9999 sort in time order
/// as plain text.
std::string rfc3339_utc(std::chrono::sys_time<std::chrono::nanoseconds> t);

/// The system clock's present moment in that form.
std::string now_rfc3339_utc();

}  // namespace qm::stores
