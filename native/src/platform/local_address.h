// The machine's own IPv4 address, from the kernel's interface list
// (getifaddrs): the first interface that is up, is not the loopback
// interface and carries an IPv4 address. Which one that is on a machine
// with several is the kernel's listing order.
//
// Thread-safety: no shared state.
#pragma once

#include <asio/ip/address.hpp>

#include "core/result.h"

namespace qm {

/// Fails with the system's error text, or "no network interface with an
/// IPv4 address is up".
Result<asio::ip::address> local_ipv4_address();

}  // namespace qm
