/*
 * Runs a dbus-daemon child process on a socket in a temporary folder. start() gives the child a
 * pipe as standard output and waits for the address line that shows it is listening; it returns an
 * empty string on success or the reason for failure, which the constructor stores in error_. The
 * destructor stops the child, then deletes the folder.
 */
#include "private_dbus.h"

#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr const char* kDaemon = "/usr/bin/dbus-daemon";
// Repeated as 10 s in the timeout message of start().
constexpr auto kStartLimit = std::chrono::seconds(10);
constexpr auto kStopLimit = std::chrono::seconds(5);
constexpr auto kPollStep = std::chrono::milliseconds(10);

}  // namespace

PrivateDbus::PrivateDbus() { error_ = start(); }

std::string PrivateDbus::start() {
  if (::access(kDaemon, X_OK) != 0) {
    return std::string("cannot start a private bus: ") + kDaemon + " is missing (dbus-daemon)";
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "quillmar-dbus-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return "cannot make a folder for the private bus";
  dir_ = pattern;
  const std::string wanted = "unix:path=" + (dir_ / "bus").string();
  const std::string log = (dir_ / "daemon.log").string();

  int out[2];
  // Close-on-exec keeps both pipe ends out of the daemon; the copy that dup2 puts on descriptor 1
  // does not inherit the flag.
  if (::pipe2(out, O_CLOEXEC) != 0) return std::string("pipe: ") + std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string address_arg = "--address=" + wanted;
  // --nofork keeps the daemon in the spawned process, so pid_ stays valid for stopping it.
  const char* argv[] = {"dbus-daemon",       "--session",       "--nofork",
                        address_arg.c_str(), "--print-address", nullptr};
  const int rc =
      ::posix_spawn(&pid_, kDaemon, &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (rc != 0) {
    ::close(out[0]);
    pid_ = -1;
    return std::string("cannot start ") + kDaemon + ": " + std::strerror(rc);
  }

  // The daemon prints its address once it listens.
  std::string printed;
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  // A read may bring only part of the line, so pieces are collected until the newline; the short
  // poll lets the deadline be checked in between.
  while (printed.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(kPollStep.count())) <= 0) continue;
    char buffer[512];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    // End of file means the daemon closed its output, usually by exiting. It is seen at once only
    // because the parent closed its own write end after the spawn.
    if (n <= 0) break;
    printed.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  if (printed.find('\n') == std::string::npos) return "the private bus did not start within 10 s";
  address_ = printed.substr(0, printed.find('\n'));
  // The daemon adds its identifier to the address, as in unix:path=/tmp/x/bus,guid=..., so only
  // the start is compared and the plain form is kept.
  if (!address_.starts_with(wanted))
    return "the private bus listens at an unexpected address: " + address_;
  address_ = wanted;
  return {};
}

PrivateDbus::~PrivateDbus() {
  // Also covers a start() that failed after the spawn, where pid_ is still set.
  stop_child(pid_, kStopLimit, kPollStep);
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}
