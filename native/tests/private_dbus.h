// PrivateDbus: a dbus-daemon of the test's own, listening on a socket in a
// fresh temporary folder, so D-Bus code under test never meets the
// machine's real buses. Stopped (SIGTERM, then SIGKILL after a bounded
// wait) and its folder removed when the fixture ends.
//
// A daemon that cannot start is not a reason to skip: `ready()` is false and
// `error()` says why, so the test fails with that text.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

class PrivateDbus {
 public:
  PrivateDbus();
  ~PrivateDbus();
  PrivateDbus(const PrivateDbus&) = delete;
  PrivateDbus& operator=(const PrivateDbus&) = delete;

  bool ready() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  /// The bus address, "unix:path=<folder>/bus".
  const std::string& address() const { return address_; }

 private:
  std::string start();

  std::filesystem::path dir_;
  std::string address_;
  pid_t pid_ = -1;
  std::string error_;
};
