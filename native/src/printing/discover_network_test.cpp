// The network scan on loopback: listeners on 127.0.0.x stand in for
// printers. The scan is pointed at 127.0.0.0/24 and at ports of the test's
// own; it never leaves loopback.
#include "printing/discover_network.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/unique_fd.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// A listening socket on one loopback address; port 0 lets the kernel pick.
class Listener {
 public:
  Listener(const std::string& ip, std::uint16_t port, int backlog = 16) {
    fd_ = UniqueFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    ::inet_pton(AF_INET, ip.c_str(), &addr.sin_addr);
    socklen_t len = sizeof addr;
    if (!fd_.valid() || ::bind(fd_.get(), reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::listen(fd_.get(), backlog) != 0 ||
        ::getsockname(fd_.get(), reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      throw std::runtime_error("cannot listen on " + ip);
    }
    port_ = ntohs(addr.sin_port);
  }
  std::uint16_t port() const { return port_; }
  int fd() const { return fd_.get(); }

 private:
  UniqueFd fd_;
  std::uint16_t port_ = 0;
};

// A listener that takes no new connection for its first 150 ms: its accept
// queue (one place) is filled by a connection of its own, so the kernel
// leaves every other handshake unanswered until the queue is drained.
class SlowListener {
 public:
  SlowListener(const std::string& ip, std::uint16_t port) : listener_(ip, port, 0) {
    filler_ = UniqueFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(listener_.port());
    ::inet_pton(AF_INET, ip.c_str(), &addr.sin_addr);
    if (::connect(filler_.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      throw std::runtime_error("cannot fill the accept queue");
    }
    pollfd p{listener_.fd(), POLLIN, 0};
    if (::poll(&p, 1, 2000) != 1) throw std::runtime_error("the filler was not queued");
    drainer_ = std::thread([this] {
      std::this_thread::sleep_for(150ms);
      accepted_ = UniqueFd(::accept4(listener_.fd(), nullptr, nullptr, SOCK_CLOEXEC));
    });
  }
  ~SlowListener() { drainer_.join(); }
  SlowListener(const SlowListener&) = delete;
  SlowListener& operator=(const SlowListener&) = delete;

 private:
  Listener listener_;
  UniqueFd filler_;
  UniqueFd accepted_;
  std::thread drainer_;
};

// A loopback port on which nothing listens.
std::uint16_t closed_port() { return Listener("127.0.0.1", 0).port(); }

NetworkScan loopback_scan(std::vector<std::uint16_t> ports) {
  NetworkScan scan;
  scan.local_address = [] { return Result<asio::ip::address>(asio::ip::make_address("127.0.0.77")); };
  scan.ports = std::move(ports);
  return scan;
}

// Other tests listen on 127.0.0.1 while this one runs; their ports may
// coincide with ours, so that host is left out of the comparison.
std::vector<std::string> ids_off_host_1(const std::vector<PrinterDevice>& printers) {
  std::vector<std::string> ids;
  for (const auto& p : printers) {
    if (!p.id.starts_with("net-127-0-0-1-")) ids.push_back(p.id);
  }
  return ids;
}

std::string net_id(int host, std::uint16_t port) {
  return "net-127-0-0-" + std::to_string(host) + "-" + std::to_string(port);
}

TEST(NetworkDiscovery, ListsEveryAnsweringPortInHostThenPortOrder) {
  // Stand-ins for 9100, 9101, 9102 and 515, in that order.
  const Listener p9100("127.0.0.20", 0);
  const Listener p9101("127.0.0.20", 0);
  const Listener p515("127.0.0.5", 0);
  const std::uint16_t p9102 = closed_port();
  const NetworkScan scan = loopback_scan({p9100.port(), p9101.port(), p9102, p515.port()});

  struct Case {
    const char* name;
    std::size_t window;  // 0: the descriptor budget decides
  };
  for (const Case c : {Case{"all_at_once", 0}, Case{"window_of_7", 7}}) {
    NetworkScan bounded = scan;
    bounded.window = c.window;
    testing::internal::CaptureStdout();
    const auto started = std::chrono::steady_clock::now();
    auto found = discover_network_printers(bounded);
    const auto took = std::chrono::steady_clock::now() - started;
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(found.ok()) << c.name << ": " << found.error();
    std::printf("[ scan %s ] %zu probes in %.1f ms\n", c.name, 254 * scan.ports.size(),
                std::chrono::duration<double, std::milli>(took).count());

    EXPECT_EQ(ids_off_host_1(found.value()),
              (std::vector<std::string>{net_id(5, p515.port()), net_id(20, p9100.port()),
                                        net_id(20, p9101.port())}))
        << c.name;
    // The whole record of one find.
    const std::string address = "127.0.0.20:" + std::to_string(p9101.port());
    bool seen = false;
    for (const auto& p : found.value()) {
      if (p.id != net_id(20, p9101.port())) continue;
      seen = true;
      EXPECT_EQ(OJson(p).dump(),
                OJson(PrinterDevice{net_id(20, p9101.port()), "Network Printer (" + address + ")",
                                    address, "network", false, "Available", false})
                    .dump());
    }
    EXPECT_TRUE(seen) << c.name;
    EXPECT_EQ(log, "Scanning subnet: 127.0.0.0/24 for network printers...\nFound " +
                       std::to_string(found.value().size()) + " network printer(s)\n")
        << c.name;
  }
}

TEST(NetworkDiscovery, AHostThatAcceptsAfterTheTimeLimitIsNotListed) {
  const Listener prompt("127.0.0.40", 0);
  const SlowListener slow("127.0.0.41", prompt.port());
  testing::internal::CaptureStdout();
  auto found = discover_network_printers(loopback_scan({prompt.port()}));
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(found.ok()) << found.error();
  EXPECT_EQ(ids_off_host_1(found.value()), std::vector<std::string>{net_id(40, prompt.port())});
}

// Runs in a child process: the soft limit leaves room for far fewer
// sockets than probes; the scan must narrow its window, not lose probes.
[[noreturn]] void scan_under_low_limit(std::uint16_t port) {
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = 160;
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) std::_Exit(2);
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::_Exit(3);  // no log lines here
  auto found = discover_network_printers(loopback_scan({port}));
  const std::vector<std::string> expected{net_id(2, port), net_id(254, port)};
  std::_Exit(found.ok() && ids_off_host_1(found.value()) == expected ? 0 : 1);
}

TEST(NetworkDiscovery, ALowDescriptorLimitNarrowsTheWindowWithoutLosingProbes) {
  const Listener first("127.0.0.2", 0);
  const Listener last("127.0.0.254", first.port());
  EXPECT_EXIT(scan_under_low_limit(first.port()), testing::ExitedWithCode(0), "");
}

TEST(NetworkDiscovery, FindingNothingIsAnEmptyList) {
  testing::internal::CaptureStdout();
  auto found = discover_network_printers(loopback_scan({closed_port()}));
  const std::string log = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(found.ok()) << found.error();
  EXPECT_TRUE(ids_off_host_1(found.value()).empty());
  EXPECT_NE(log.find("Scanning subnet: 127.0.0.0/24 for network printers...\n"), std::string::npos);
}

TEST(NetworkDiscovery, NoUsableLocalAddressFailsBeforeAnyProbe) {
  struct Case {
    const char* name;
    Result<asio::ip::address> local;
    const char* expected;
  };
  const Case cases[] = {
      {"no_address", Error{"no network interface with an IPv4 address is up"},
       "Failed to get local IP: no network interface with an IPv4 address is up"},
      {"ipv6", asio::ip::address(asio::ip::make_address("::1")),
       "IPv6 not supported for network discovery"},
  };
  for (const auto& c : cases) {
    NetworkScan scan = loopback_scan({closed_port()});
    scan.local_address = [&c] { return c.local; };
    testing::internal::CaptureStdout();
    auto found = discover_network_printers(scan);
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(found.ok()) << c.name;
    EXPECT_EQ(found.error(), c.expected) << c.name;
    EXPECT_EQ(log, "") << c.name;
  }
}

}  // namespace
}  // namespace qm
