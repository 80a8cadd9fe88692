/*
 * Exercises the bounded write over real socket pairs: a peer that reads everything, one that never
 * reads and one that is already closed. The payload exceeds the socket buffer, so the writer has
 * to pass through its wait for writability, where the deadline applies.
 */
#include "platform/posix_io.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/unique_fd.h"

namespace qm {
namespace {

using Clock = std::chrono::steady_clock;

// MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error; a plain write would raise
// SIGPIPE and by default end the test process.
ssize_t send_quietly(int fd, const void* data, std::size_t size) {
  return ::send(fd, data, size, MSG_NOSIGNAL);
}

// A connected pair; the writing end is non-blocking, as the transports'
// descriptors are.
struct SocketPair {
  SocketPair() {
    int fds[2] = {-1, -1};
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    writer = UniqueFd(fds[0]);
    reader = UniqueFd(fds[1]);
    // Set on the writer alone, because the draining thread relies on blocking reads; SOCK_NONBLOCK
    // in the socketpair call would affect both ends.
    EXPECT_EQ(::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK), 0);
  }
  UniqueFd writer;
  UniqueFd reader;
};

std::vector<std::uint8_t> payload() {
  // Far more than a socket buffer holds: the writer meets short writes and
  // EAGAIN and has to wait for the reader.
  std::vector<std::uint8_t> bytes(4 << 20);
  // Values step by 7 and wrap at 256 (index 37 gives 259, stored as 3), so lost or reordered bytes
  // are likely to show in the comparison.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  return bytes;
}

TEST(WriteAllBy, DeliversEveryByteThroughEitherPut) {
  for (const PutBytes put : {PutBytes{&::write}, PutBytes{&send_quietly}}) {
    SocketPair pair;
    const auto sent = payload();
    std::vector<std::uint8_t> received;
    std::thread drain([&] {
      std::uint8_t buf[65536];
      for (ssize_t n; (n = ::read(pair.reader.get(), buf, sizeof buf)) > 0;) {
        received.insert(received.end(), buf, buf + n);
      }
    });
    auto written =
        write_all_by(pair.writer.get(), sent, Clock::now() + std::chrono::seconds(20), put);
    // Must precede the join, since the reader's loop ends only when read returns 0. Both come
    // before the assertion, because returning with a thread still joinable would terminate the
    // process.
    pair.writer = UniqueFd();  // end of stream for the reader
    drain.join();
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_TRUE(received == sent);
  }
}

TEST(WriteAllBy, PeerThatStopsReadingTimesOutAtTheDeadline) {
  SocketPair pair;
  const auto start = Clock::now();
  // The temporary payload lives until the call returns, so the span over it stays valid.
  auto written = write_all_by(pair.writer.get(), payload(), start + std::chrono::milliseconds(200),
                              &send_quietly);
  const auto took = Clock::now() - start;
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error(), "Connection timed out");
  // The lower bound proves the wait did not give up early; the upper one is loose to allow for a
  // busy machine.
  EXPECT_GE(took, std::chrono::milliseconds(200));
  EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(WriteAllBy, ClosedPeerFailsWithTheSystemsText) {
  SocketPair pair;
  // Closes the reading end before anything is sent, so the write fails at once without using up
  // its five seconds.
  pair.reader = UniqueFd();
  auto written = write_all_by(pair.writer.get(), payload(), Clock::now() + std::chrono::seconds(5),
                              &send_quietly);
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error(), "Broken pipe");
}

}  // namespace
}  // namespace qm
