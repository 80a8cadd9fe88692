// Small POSIX helpers the platform code shares: the system's text for an
// errno value, and a bounded wait for a non-blocking descriptor to take
// more data.
//
// Thread-safety: no shared state.
#pragma once

#include <chrono>
#include <string>

namespace qm {

/// The system's description of an errno value ("Connection timed out").
std::string system_text(int err);

/// Waits until `fd` is writable or `deadline` passes: 0 when writable (or
/// in an error state the next write reports), otherwise the errno value
/// (ETIMEDOUT for the deadline). An interrupted wait goes on waiting.
int wait_writable(int fd, std::chrono::steady_clock::time_point deadline);

}  // namespace qm
