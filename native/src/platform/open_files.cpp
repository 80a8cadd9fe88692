#include "platform/open_files.h"

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/posix_io.h"

namespace qm {
namespace {

// Far above what the program needs; keeps a generous hard limit from
// making every descriptor table enormous.
constexpr rlim_t kCeiling = 65536;

}  // namespace

Result<std::size_t> raise_open_file_limit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return Error{system_text(errno)};
  const rlim_t wanted = std::min(limit.rlim_max, kCeiling);
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
    limit.rlim_cur = wanted;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return Error{system_text(errno)};
  }
  return static_cast<std::size_t>(std::min<rlim_t>(limit.rlim_cur, kCeiling));
}

std::size_t open_file_headroom() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  const rlim_t soft = std::min<rlim_t>(limit.rlim_cur, kCeiling);
  // Every open descriptor has an entry here; the directory's own
  // descriptor is counted too, which errs on the safe side.
  std::error_code ec;
  std::size_t open = 0;
  for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end;
       it.increment(ec)) {
    ++open;
  }
  if (ec) return 0;
  return soft > open ? static_cast<std::size_t>(soft - open) : 0;
}

}  // namespace qm
