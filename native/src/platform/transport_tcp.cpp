/*
 * Delivers a document to a network printer over one TCP connection. The address text is split and
 * checked, the host is resolved, and the resulting addresses are tried in order until one
 * connects; the bytes are then sent under a deadline of their own. Sockets are non-blocking
 * throughout, so waiting happens against a deadline and not inside connect or send. Errors travel
 * up as plain text, and TcpTransport adds whether connecting or writing failed.
 */
#include "platform/transport_tcp.h"

#include <fmt/format.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/types.h>

#include <cerrno>
#include <charconv>
#include <memory>
#include <variant>

#include "platform/posix_io.h"

namespace qm {
namespace {

using Clock = std::chrono::steady_clock;

struct HostPort {
  std::string host;
  std::string port;
};

// "host:port" split at the last colon; brackets around an IPv6 host are
// dropped. The port must be a decimal number that fits 16 bits.
Result<HostPort> split_host_port(std::string_view address) {
  // "[::1]:9100" splits at index 5 into "[::1]" and "9100", and the host becomes "::1" once its
  // brackets are dropped.
  const auto colon = address.rfind(':');
  if (colon == std::string_view::npos) return Error{"invalid socket address"};
  std::string_view host = address.substr(0, colon);
  const std::string_view port = address.substr(colon + 1);
  std::uint16_t number = 0;
  // The number is parsed only as a check: "65536" overflows 16 bits and "91a" stops before the
  // end, so both are refused. The port is passed on as text.
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
  if (port.empty() || ec != std::errc() || end != port.data() + port.size()) {
    return Error{"invalid port value"};
  }
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  return HostPort{std::string(host), std::string(port)};
}

// One non-blocking connection attempt, bounded by `limit`: the connected
// socket, or the errno value of the failure.
std::variant<UniqueFd, int> connect_one(const addrinfo& ai, std::chrono::milliseconds limit) {
  UniqueFd fd(
      ::socket(ai.ai_family, ai.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai.ai_protocol));
  if (!fd.valid()) return errno;
  if (::connect(fd.get(), ai.ai_addr, ai.ai_addrlen) == 0) return fd;
  if (errno != EINPROGRESS) return errno;
  if (const int err = wait_writable(fd.get(), Clock::now() + limit)) return err;
  // Becoming writable says only that the attempt has ended. SO_ERROR tells how: 0 means connected,
  // another value is the errno of the failure.
  int so_error = 0;
  socklen_t len = sizeof so_error;
  if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &so_error, &len) != 0) return errno;
  if (so_error != 0) return so_error;
  return fd;
}

// A printer that closes the connection fails the write with EPIPE instead
// of ending the program with SIGPIPE.
ssize_t send_without_signal(int fd, const void* data, std::size_t size) {
  return ::send(fd, data, size, MSG_NOSIGNAL);
}

}  // namespace

Result<TcpConnection> tcp_connect(std::string_view address, std::chrono::milliseconds limit) {
  auto target = split_host_port(address);
  if (!target) return Error{target.error()};

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int rc =
      ::getaddrinfo(target.value().host.c_str(), target.value().port.c_str(), &hints, &found);
  if (rc != 0) return Error{rc == EAI_SYSTEM ? system_text(errno) : ::gai_strerror(rc)};
  const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(found, &::freeaddrinfo);

  std::string last_error = "could not resolve to any addresses";
  // The limit applies to each address separately: three silent addresses at 2 s each can take 6 s.
  // If none connects, the last address's error is the one reported.
  for (const addrinfo* ai = list.get(); ai != nullptr; ai = ai->ai_next) {
    auto attempt = connect_one(*ai, limit);
    if (auto* fd = std::get_if<UniqueFd>(&attempt)) return TcpConnection(std::move(*fd));
    last_error = system_text(std::get<int>(attempt));
  }
  return Error{last_error};
}

Result<void> TcpConnection::write_all(std::span<const std::uint8_t> bytes,
                                      std::chrono::milliseconds limit) {
  // The deadline is fixed once for the whole payload, so partial sends do not extend it.
  return write_all_by(fd_.get(), bytes, Clock::now() + limit, &send_without_signal);
}

Result<void> TcpTransport::write(std::span<const std::uint8_t> bytes) {
  auto connection = tcp_connect(address_, limits_.connect);
  if (!connection) {
    return Error{fmt::format("Failed to connect to network printer: {}", connection.error())};
  }
  if (auto written = connection.value().write_all(bytes, limits_.write); !written) {
    return Error{fmt::format("Failed to write to network printer: {}", written.error())};
  }
  return {};
}

}  // namespace qm
