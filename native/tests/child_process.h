// Stopping a server a test started as a child process (cupsd, dbus-daemon).
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

/// Asks the child to end (SIGTERM) and reaps it, waiting at most `limit`;
/// a child still running then is killed (SIGKILL) and reaped.
inline void stop_child(pid_t pid, std::chrono::milliseconds limit,
                       std::chrono::milliseconds poll_step) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(poll_step);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}
