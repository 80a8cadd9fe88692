// The process's budget of open file descriptors.
//
// The network scan holds one socket per probe, 1,016 at once; the usual
// soft limit of 1,024 descriptors would leave no room for the rest of the
// program. `raise_open_file_limit` is called once at start-up; the scan
// also sizes its window of concurrent probes by `open_file_headroom`, so a
// limit that could not be raised slows the scan down instead of making
// probes fail.
//
// Thread-safety: both functions may be called from any thread.
#pragma once

#include <cstddef>

#include "core/result.h"

namespace qm {

/// Raises the soft RLIMIT_NOFILE to the hard limit (at most 65,536; never
/// lowers it). Answers the soft limit now in force, or the system's error
/// text when the limit cannot be read or set.
Result<std::size_t> raise_open_file_limit();

/// How many more descriptors the process may open under its soft limit
/// right now (the limit minus the descriptors open at the moment of the
/// call); 0 when that cannot be determined.
std::size_t open_file_headroom();

}  // namespace qm
