// PtyPair: a pseudo-terminal standing in for a USB serial printer. The
// program opens `port()` (the /dev/pts/N side) as it would a real serial
// port; the test reads what arrives on the other side.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PtyPair {
 public:
  /// Throws std::runtime_error when no pseudo-terminal can be had.
  PtyPair();
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  /// The terminal side's path, e.g. "/dev/pts/3".
  const std::string& port() const { return port_; }

  /// Reads what the program wrote until `count` bytes have come or `limit`
  /// has passed, whichever is first.
  std::vector<std::uint8_t> read(std::size_t count,
                                 std::chrono::milliseconds limit = std::chrono::seconds(10));

 private:
  int master_ = -1;
  int slave_ = -1;  // kept open so the pair lives on between the program's opens
  std::string port_;
};
