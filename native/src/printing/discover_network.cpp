#include "printing/discover_network.h"

#include <fmt/format.h>

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <cstdio>
#include <memory>

#include "platform/open_files.h"
#include "printing/printer_ids.h"

namespace qm {
namespace {

using asio::ip::tcp;

constexpr unsigned kFirstHost = 1;
constexpr unsigned kLastHost = 254;
// Descriptors left for the rest of the program (other tasks, the spooler,
// the web view's pipes) while a scan runs.
constexpr std::size_t kReservedDescriptors = 64;

// One probe: a connection raced against its timer. Whichever handler runs
// first settles the probe; the other finds it settled and does nothing.
struct Probe {
  Probe(asio::io_context& io, tcp::endpoint to) : socket(io), timer(io), endpoint(to) {}

  tcp::socket socket;
  asio::steady_timer timer;
  tcp::endpoint endpoint;
  bool settled = false;
  bool found = false;
};

// Runs every probe with at most `window` in flight; each one that settles
// starts the next in order.
class Scanner {
 public:
  Scanner(std::vector<tcp::endpoint> endpoints, std::chrono::milliseconds limit,
          std::size_t window)
      : limit_(limit), window_(std::max<std::size_t>(window, 1)) {
    probes_.reserve(endpoints.size());
    for (const auto& e : endpoints) probes_.push_back(std::make_unique<Probe>(io_, e));
  }

  /// Whether each probe found a listener, in start order.
  std::vector<bool> run() {
    while (next_ < probes_.size() && next_ < window_) start(*probes_[next_++]);
    io_.run();
    std::vector<bool> found;
    found.reserve(probes_.size());
    for (const auto& p : probes_) found.push_back(p->found);
    return found;
  }

 private:
  void start(Probe& p) {
    p.timer.expires_after(limit_);
    p.timer.async_wait([this, &p](const std::error_code& ec) {
      if (ec || p.settled) return;  // cancelled: the connection settled first
      settle(p, false);
    });
    // The socket is opened by the connect itself; failing to open it is
    // one more way of finding nothing.
    p.socket.async_connect(p.endpoint, [this, &p](const std::error_code& ec) {
      if (p.settled) return;  // the time ran out first
      settle(p, !ec);
    });
  }

  void settle(Probe& p, bool found) {
    p.settled = true;
    p.found = found;
    std::error_code ignored;
    p.timer.cancel(ignored);
    p.socket.close(ignored);  // also cancels a connect still under way
    if (next_ < probes_.size()) start(*probes_[next_++]);
  }

  asio::io_context io_;
  std::chrono::milliseconds limit_;
  std::size_t window_;
  std::vector<std::unique_ptr<Probe>> probes_;
  std::size_t next_ = 0;
};

std::size_t default_window(std::size_t probes) {
  const std::size_t headroom = open_file_headroom();
  const std::size_t usable = headroom > kReservedDescriptors ? headroom - kReservedDescriptors : 1;
  return std::min(probes, usable);
}

}  // namespace

Result<std::vector<PrinterDevice>> discover_network_printers(const NetworkScan& scan) {
  auto local = scan.local_address();
  if (!local) return Error{fmt::format("Failed to get local IP: {}", local.error())};
  if (local.value().is_v6()) return Error{"IPv6 not supported for network discovery"};
  auto base = local.value().to_v4().to_bytes();
  const std::string prefix = fmt::format("{}.{}.{}", base[0], base[1], base[2]);
  fmt::print(stdout, "Scanning subnet: {}.0/24 for network printers...\n", prefix);
  std::fflush(stdout);

  struct Target {
    unsigned host;
    std::uint16_t port;
  };
  std::vector<Target> targets;
  std::vector<tcp::endpoint> endpoints;
  for (unsigned host = kFirstHost; host <= kLastHost; ++host) {
    base[3] = static_cast<std::uint8_t>(host);
    for (const std::uint16_t port : scan.ports) {
      targets.push_back({host, port});
      endpoints.emplace_back(asio::ip::address_v4(base), port);
    }
  }
  const std::size_t window = scan.window != 0 ? scan.window : default_window(endpoints.size());
  const std::vector<bool> found = Scanner(std::move(endpoints), scan.probe_limit, window).run();

  std::vector<PrinterDevice> printers;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (!found[i]) continue;
    printers.push_back(
        network_printer(fmt::format("{}.{}", prefix, targets[i].host), targets[i].port));
  }
  fmt::print(stdout, "Found {} network printer(s)\n", printers.size());
  std::fflush(stdout);
  return printers;
}

}  // namespace qm
