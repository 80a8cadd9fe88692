/*
 * Accepts TCP connections on a loopback port and keeps the bytes they send. The constructor opens
 * the listening socket and a wake pipe, then starts one thread in run(), which polls the pipe, the
 * socket and the open clients together. That thread fills received_ and counts closed_ under
 * mutex_, and the accessors read them under the same lock. The destructor writes to the pipe to
 * end the loop, and joins the thread before closing the descriptors it polls.
 */
#include "loopback_printer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

LoopbackPrinter::LoopbackPrinter() {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) throw std::runtime_error("LoopbackPrinter: socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  int pipe_fds[2];
  // The pipe is made last and the chain stops at the first failure, so the error branch has only
  // the listening socket to close.
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_fd_, 16) != 0 ||
      ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
      ::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    // Taken before close, which may overwrite errno.
    const std::string why = std::strerror(errno);
    ::close(listen_fd_);
    throw std::runtime_error("LoopbackPrinter: cannot listen on 127.0.0.1: " + why);
  }
  port_ = ntohs(addr.sin_port);
  wake_read_ = pipe_fds[0];
  wake_write_ = pipe_fds[1];
  // Started last, since run() reads the descriptors set above.
  thread_ = std::thread([this] { run(); });
}

LoopbackPrinter::~LoopbackPrinter() {
  const char stop = 's';
  (void)!::write(wake_write_, &stop, 1);
  thread_.join();
  ::close(listen_fd_);
  ::close(wake_read_);
  ::close(wake_write_);
}

std::string LoopbackPrinter::address() const { return "127.0.0.1:" + std::to_string(port_); }

std::vector<std::uint8_t> LoopbackPrinter::received() const {
  const std::lock_guard lock(mutex_);
  return received_;
}

bool LoopbackPrinter::wait_for_closed_connections(std::size_t count,
                                                  std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  // closed_ never goes down, so connections that closed before this call count too.
  return changed_.wait_for(lock, limit, [&] { return closed_ >= count; });
}

void LoopbackPrinter::run() {
  std::vector<int> clients;
  std::vector<std::uint8_t> buffer(std::size_t{64} * 1024);
  for (;;) {
    std::vector<pollfd> fds = {{wake_read_, POLLIN, 0}, {listen_fd_, POLLIN, 0}};
    for (const int c : clients) fds.push_back({c, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Stopping comes first: bytes still waiting in client sockets are left unread.
    if (fds[0].revents != 0) break;
    std::vector<int> still_open;
    if (fds[1].revents & POLLIN) {
      const int c = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c >= 0) still_open.push_back(c);
    }
    // Entries from index 2 on are the clients polled this round; one just accepted waits for the
    // next poll.
    for (std::size_t i = 2; i < fds.size(); ++i) {
      const int c = fds[i].fd;
      if (fds[i].revents == 0) {
        still_open.push_back(c);
        continue;
      }
      // A hang-up or socket error also lands here and shows as a read of 0 or -1.
      const ssize_t n = ::read(c, buffer.data(), buffer.size());
      if (n > 0) {
        const std::lock_guard lock(mutex_);
        received_.insert(received_.end(), buffer.begin(), buffer.begin() + n);
        still_open.push_back(c);
      } else if (n < 0 && errno == EINTR) {
        still_open.push_back(c);
      } else {
        ::close(c);
        // A connection's bytes were stored before its closing is counted, so a waiter that sees
        // the count can read them all in received().
        const std::lock_guard lock(mutex_);
        ++closed_;
        changed_.notify_all();
      }
    }
    clients = std::move(still_open);
  }
  for (const int c : clients) ::close(c);
}

std::string refused_loopback_address() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in addr is still 0, so bind picks a free one and getsockname reports it.
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return "127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}

