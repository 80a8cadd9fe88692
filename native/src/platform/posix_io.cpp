#include "platform/posix_io.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace qm {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, as poll() takes them (0 once passed),
// rounded up so a wait never ends before the deadline.
int remaining_ms(Clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 1 << 30));
}

}  // namespace

std::string system_text(int err) { return std::system_category().message(err); }

int wait_writable(int fd, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, POLLOUT, 0};
    const int n = ::poll(&p, 1, remaining_ms(deadline));
    if (n > 0) return 0;
    // poll() may wake a little early by its own clock: time out only once
    // the deadline has really passed.
    if (n == 0 && Clock::now() >= deadline) return ETIMEDOUT;
    if (n == 0) continue;
    if (errno != EINTR) return errno;
  }
}

Result<void> write_all_by(int fd, std::span<const std::uint8_t> bytes, Clock::time_point deadline,
                          PutBytes put) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = put(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return Error{system_text(errno)};
    if (const int err = wait_writable(fd, deadline)) return Error{system_text(err)};
  }
  return {};
}

}  // namespace qm
