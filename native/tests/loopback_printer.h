// Test helper: a "network printer" listening on 127.0.0.1 (a free port) that
// accepts any number of connections and records every byte it receives, in
// arrival order, until it is destroyed.
//
// Thread-safety: the accessors may be called from any thread while the
// serving thread runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// "127.0.0.1:<port>" of a loopback port on which nothing listens (it was
/// bound for a moment and released), for refused-connection cases.
std::string refused_loopback_address();

class LoopbackPrinter {
 public:
  /// Starts listening; throws std::runtime_error when it cannot.
  LoopbackPrinter();
  ~LoopbackPrinter();
  LoopbackPrinter(const LoopbackPrinter&) = delete;
  LoopbackPrinter& operator=(const LoopbackPrinter&) = delete;

  /// "127.0.0.1:<port>".
  std::string address() const;
  std::uint16_t port() const { return port_; }

  /// Every byte received so far, over all connections.
  std::vector<std::uint8_t> received() const;

  /// Waits up to `limit` until at least `count` connections have been
  /// closed by their peers; false when the time ran out.
  bool wait_for_closed_connections(
      std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

 private:
  void run();

  int listen_fd_ = -1;
  int wake_read_ = -1;
  int wake_write_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<std::uint8_t> received_;
  std::size_t closed_ = 0;
};
