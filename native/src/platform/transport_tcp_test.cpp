/*
 * Exercises TcpTransport over real loopback sockets: the bytes that arrive, the error text of a
 * failed connection, and a peer that stops reading. Successful cases write to a LoopbackPrinter
 * and wait until its connection has closed before comparing, because a finished write does not
 * mean the peer has read everything. Failing cases use a malformed address or a SilentPort.
 */
#include "platform/transport_tcp.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "loopback_printer.h"

namespace qm {
namespace {

// Since 7 and 256 share no factor, each run of 256 bytes holds every value once: index 0 gives 3,
// index 36 gives 255 and index 37 wraps to 6. Lost, swapped or translated bytes therefore show up
// in a comparison.
std::vector<std::uint8_t> every_byte_value(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return bytes;
}

// A TCP socket on 127.0.0.1 that is bound, optionally listening, and never
// accepts: without listen() a connection to it is refused; with it the
// kernel completes connections but nobody ever reads.
class SilentPort {
 public:
  explicit SilentPort(bool listening) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port in addr is still zero, so bind lets the kernel pick a free one. getsockname has to
    // come last, as it overwrites addr with the port really assigned.
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        (listening && ::listen(fd_, 4) != 0) ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      throw std::runtime_error("SilentPort: cannot bind on 127.0.0.1");
    }
    port_ = ntohs(addr.sin_port);
  }
  // Keeping the socket open until here reserves the port, so address() stays valid for the
  // object's whole life.
  ~SilentPort() { ::close(fd_); }
  [[nodiscard]] std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_;
  std::uint16_t port_ = 0;
};

TEST(TcpTransport, DeliversBytesUnchanged) {
  LoopbackPrinter printer;
  const auto payload = every_byte_value(std::size_t{70} * 1024);  // more than one socket read
  TcpTransport transport(printer.address());
  auto written = transport.write(payload);
  ASSERT_TRUE(written.ok()) << written.error();
  ASSERT_TRUE(printer.wait_for_closed_connections(1));
  EXPECT_EQ(printer.received(), payload);
}

TEST(TcpTransport, HostNameTriesEachResolvedAddress) {
  // "localhost" may resolve to ::1 first, where nothing listens; the
  // attempt then goes on to 127.0.0.1.
  LoopbackPrinter printer;
  const std::vector<std::uint8_t> payload = {0x1B, 0x40, 'o', 'k', 0x0A};
  TcpTransport transport("localhost:" + std::to_string(printer.port()));
  auto written = transport.write(payload);
  ASSERT_TRUE(written.ok()) << written.error();
  ASSERT_TRUE(printer.wait_for_closed_connections(1));
  EXPECT_EQ(printer.received(), payload);
}

TEST(TcpTransport, EmptyPayloadConnectsAndSucceeds) {
  LoopbackPrinter printer;
  TcpTransport transport(printer.address());
  auto written = transport.write({});
  ASSERT_TRUE(written.ok()) << written.error();
  // Waiting for one closed connection proves that an empty payload still opens a connection.
  ASSERT_TRUE(printer.wait_for_closed_connections(1));
  EXPECT_TRUE(printer.received().empty());
}

TEST(TcpTransport, ConnectFailuresNameTheCause) {
  const SilentPort refusing(/*listening=*/false);
  struct Case {
    std::string address;
    const char* expected;
  };
  // A missing colon is an address error, while anything wrong after the colon is a port error.
  // 65536 is one above the largest 16-bit port.
  const Case cases[] = {
      {refusing.address(), "Failed to connect to network printer: Connection refused"},
      {"127.0.0.1", "Failed to connect to network printer: invalid socket address"},
      {"127.0.0.1:", "Failed to connect to network printer: invalid port value"},
      {"127.0.0.1:65536", "Failed to connect to network printer: invalid port value"},
      {"127.0.0.1:91x0", "Failed to connect to network printer: invalid port value"},
      {"", "Failed to connect to network printer: invalid socket address"},
  };
  for (const auto& c : cases) {
    TcpTransport transport(c.address);
    auto written = transport.write(std::vector<std::uint8_t>{1, 2, 3});
    ASSERT_FALSE(written.ok()) << c.address;
    EXPECT_EQ(written.error(), c.expected) << c.address;
  }
}

TEST(TcpTransport, PrinterThatStopsReadingFailsTheWriteWithinItsLimit) {
  const SilentPort stalled(/*listening=*/true);
  // Far more than the kernel buffers on both ends can hold.
  const std::vector<std::uint8_t> payload(std::size_t{64} * 1024 * 1024, 0x55);
  // The short write limit keeps the test quick; the "write" prefix in the expected text shows that
  // connecting had succeeded.
  TcpTransport transport(stalled.address(),
                         TcpLimits{std::chrono::seconds(5), std::chrono::milliseconds(200)});
  auto written = transport.write(payload);
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error(), "Failed to write to network printer: Connection timed out");
}

}  // namespace
}  // namespace qm
