// Discovery of network printers: a TCP probe of every host of the local
// /24 on the raw-printing ports, each bounded by its own timer.
//
// Every probe is started before any result is read (up to the window the
// descriptor budget allows, see platform/open_files.h), and the results are
// read in start order, so the answer's order never depends on which host
// answers first. A probe that connects in time closes the connection at
// once, sending and reading nothing.
//
// Thread-safety: no shared state; each scan runs its own event loop on the
// calling thread, which it blocks for about one probe time-out. Call it
// from a task.
#pragma once

#include <asio/ip/address.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "platform/local_address.h"
#include "printing/printer_device.h"

namespace qm {

/// What a scan covers. The real scan takes the machine's own address;
/// tests hand in a 127.0.0.x address and ports of their own listeners.
struct NetworkScan {
  /// The address whose first three numbers name the /24 that is scanned
  /// (hosts 1 to 254, the machine itself included).
  std::function<Result<asio::ip::address>()> local_address = local_ipv4_address;
  /// Tried on every host, in this order.
  std::vector<std::uint16_t> ports{9100, 9101, 9102, 515};
  /// The whole connection attempt of one probe.
  std::chrono::milliseconds probe_limit{100};
  /// Probes in flight at most; 0 lets the descriptor budget decide (all of
  /// them once the limit has been raised at start-up).
  std::size_t window = 0;
};

/// One record per host and port that accepted a connection in time
/// (net-a-b-c-d-port). Fails only with "Failed to get local IP: {}" or
/// "IPv6 not supported for network discovery"; finding nothing answers an
/// empty list. Logs the scanned subnet and the count to standard output.
Result<std::vector<PrinterDevice>> discover_network_printers(const NetworkScan& scan = {});

}  // namespace qm
