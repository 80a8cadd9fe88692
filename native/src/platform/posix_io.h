// Small POSIX helpers the platform code shares: the system's text for an
// errno value, a bounded wait for a non-blocking descriptor to take more
// data, and the bounded write of a whole payload built on it.
//
// Thread-safety: no shared state.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/result.h"

namespace qm {

/// The system's description of an errno value ("Connection timed out").
std::string system_text(int err);

/// Waits until `fd` is writable or `deadline` passes: 0 when writable (or
/// in an error state the next write reports), otherwise the errno value
/// (ETIMEDOUT for the deadline). An interrupted wait goes on waiting.
int wait_writable(int fd, std::chrono::steady_clock::time_point deadline);

/// How a payload is handed to a descriptor: write(2), or for a socket a
/// send(2) that raises no SIGPIPE.
using PutBytes = ssize_t (*)(int fd, const void* data, std::size_t size);

/// Writes every byte to the non-blocking `fd` through `put`: a short write
/// goes on with the rest, an interrupted one is repeated, and whenever the
/// descriptor takes nothing more it waits for it until `deadline`. Fails
/// with the system's text; "Connection timed out" when the peer has not
/// taken everything by the deadline.
Result<void> write_all_by(int fd, std::span<const std::uint8_t> bytes,
                          std::chrono::steady_clock::time_point deadline, PutBytes put);

}  // namespace qm
