// Raw TCP delivery to a network printer reached as "host:port" (usually
// port 9100): connect, write the whole stream, close. Nothing is read back.
//
// Both the connection attempt and the write are bounded by a time limit, so
// a printer that accepts the connection and then stops taking data (paper
// out, wedged firmware) fails the print instead of holding the worker
// thread for ever.
//
// Thread-safety: no shared state; each call uses its own socket.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/result.h"
#include "platform/transport.h"
#include "platform/unique_fd.h"

namespace qm {

/// Time limits of one delivery: `connect` for each resolved address in
/// turn, `write` for the whole payload.
struct TcpLimits {
  std::chrono::milliseconds connect{std::chrono::seconds(10)};
  std::chrono::milliseconds write{std::chrono::seconds(30)};
};

/// An open TCP connection, closed when dropped.
class TcpConnection {
 public:
  explicit TcpConnection(UniqueFd fd) : fd_(std::move(fd)) {}

  /// Writes every byte (a short write goes on with the rest) within `limit`.
  /// Fails with the system's error text; "Connection timed out" when the
  /// peer has not taken everything in time.
  Result<void> write_all(std::span<const std::uint8_t> bytes, std::chrono::milliseconds limit);

 private:
  UniqueFd fd_;
};

/// Resolves `address`, a host name or IP address (IPv6 in brackets), a colon
/// and a port number (there is no default port), and connects to each
/// resolved address in turn until one accepts, each attempt within `limit`.
/// Fails with the resolver's text or the last attempt's system error text.
Result<TcpConnection> tcp_connect(std::string_view address, std::chrono::milliseconds limit);

/// The router's network branch. Fails with "Failed to connect to network
/// printer: {}" or "Failed to write to network printer: {}"; the connection
/// is closed on every path.
class TcpTransport final : public PrinterTransport {
 public:
  explicit TcpTransport(std::string address, TcpLimits limits = {})
      : address_(std::move(address)), limits_(limits) {}

  Result<void> write(std::span<const std::uint8_t> bytes) override;

 private:
  std::string address_;
  TcpLimits limits_;
};

}  // namespace qm
