// PrivateCupsd: a CUPS scheduler of the test's own, for printing through
// the system print queue without touching the machine's spooler. It runs
// from a fresh temporary ServerRoot, listens only on a local socket inside
// that folder (no network port at all), and serves the raw queues it was
// given. Stopped (SIGTERM, then SIGKILL after a bounded wait) and its folder
// removed when the fixture ends.
//
// A scheduler that cannot start is not a reason to skip: `ready()` is false
// and `error()` says why, with the end of the scheduler's own log, so the
// test fails with that text.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/transport_cups.h"

struct CupsQueue {
  std::string name;
  std::string device_uri;  // e.g. "socket://127.0.0.1:<port>"
  bool accepting = true;   // false: the queue rejects new jobs
};

class PrivateCupsd {
 public:
  /// Starts the scheduler and waits (bounded) until it serves the queues.
  /// `extra_config` lines are appended to its cupsd.conf.
  explicit PrivateCupsd(const std::vector<CupsQueue>& queues, const std::string& extra_config = "");
  ~PrivateCupsd();
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

  bool ready() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  /// Where the print spooler transport finds this scheduler.
  qm::SpoolerServer server() const { return {socket_.string(), 0}; }

  /// Jobs not yet finished (pending, held, processing), over all queues;
  /// -1 when the scheduler cannot be asked.
  int active_jobs() const;

 private:
  std::string start(const std::vector<CupsQueue>& queues, const std::string& extra_config);
  std::string log_tail() const;

  std::filesystem::path dir_;
  std::filesystem::path socket_;
  pid_t pid_ = -1;
  std::string error_;
};
