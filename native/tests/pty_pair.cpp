/*
 * Opens both ends of a pseudo-terminal, hands out the slave's path, and collects bytes from the
 * master under one overall deadline.
 */
#include "pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

PtyPair::PtyPair() {
  std::array<char, 128> name{};
  if (::openpty(&master_, &slave_, name.data(), nullptr, nullptr) != 0) {
    throw std::runtime_error("PtyPair: openpty failed");
  }
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
  port_ = name.data();
}

PtyPair::~PtyPair() {
  ::close(slave_);
  ::close(master_);
}

// The result is shorter than `count` after a timeout or error, and can be longer, since one read
// takes up to 4096 bytes: asking for 10 may return 50.
std::vector<std::uint8_t> PtyPair::read(std::size_t count, std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + limit;
  std::vector<std::uint8_t> out;
  std::array<std::uint8_t, 4096> buffer{};
  while (out.size() < count) {
    // Recomputed on each pass so partial reads and EINTR retries don't extend the wait; under 1 ms
    // left truncates to 0 and ends it.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{master_, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t n = ::read(master_, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.insert(out.end(), buffer.begin(), buffer.begin() + n);
  }
  return out;
}
