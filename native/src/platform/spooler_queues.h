// The system print queues (CUPS), listed with cupsGetDests2 over a
// connection of our own to the chosen server. Instances (lpoptions
// variants of one queue, "queue/instance") are skipped: they print to the
// same queue and would list it twice.
//
// Thread-safety: each call opens its own connection; libcups keeps its
// last-error text per thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "platform/transport_cups.h"

namespace qm {

struct SpoolerQueue {
  std::string name;
  /// The port text (spooler_port_text); none when the queue names no
  /// connection.
  std::optional<std::string> port;
};

/// The queues in the server's order. An empty server is answered with an
/// empty list; an unreachable or refusing server fails with its text.
Result<std::vector<SpoolerQueue>> list_spooler_queues(const SpoolerServer& server = {});

}  // namespace qm
