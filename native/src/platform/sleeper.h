// Sleeper: the one way the Bluetooth LE code waits. Every fixed pause (scan
// attempts, settling after a connect, pacing of writes) goes through it, so
// tests replace the wall clock with one that only records the pauses.
//
// Thread-safety: implementations may be called from several threads at once.
#pragma once

#include <chrono>
#include <thread>

namespace qm {

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  /// Returns after `pause` (the real clock) or at once (a test clock).
  virtual void sleep_for(std::chrono::milliseconds pause) = 0;
};

/// Blocks the calling thread for the whole pause.
class RealSleeper final : public Sleeper {
 public:
  void sleep_for(std::chrono::milliseconds pause) override { std::this_thread::sleep_for(pause); }
};

}  // namespace qm
