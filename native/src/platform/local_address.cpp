/*
 * Walks the interface list once and returns the first match, converted from the kernel's socket
 * address to an asio address.
 */
#include "platform/local_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/posix_io.h"

namespace qm {

Result<asio::ip::address> local_ipv4_address() {
  ifaddrs* raw = nullptr;
  if (::getifaddrs(&raw) != 0) return Error{system_text(errno)};
  // Owns the list from here on, so it is freed on the early return inside the loop as well as on
  // the error path.
  const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> list(raw, &::freeifaddrs);
  for (const ifaddrs* i = list.get(); i != nullptr; i = i->ifa_next) {
    // An interface may have no address at all, so the null test has to come before the family is
    // read.
    if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
    if ((i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0) continue;
    sockaddr_in in{};
    std::memcpy(&in, i->ifa_addr, sizeof in);
    // The kernel stores the address in network byte order, while address_v4 takes a host-order
    // integer.
    return asio::ip::address(asio::ip::address_v4(ntohl(in.sin_addr.s_addr)));
  }
  return Error{"no network interface with an IPv4 address is up"};
}

}  // namespace qm
