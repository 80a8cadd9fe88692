#include "platform/transport_serial.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/posix_io.h"

namespace qm {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::array<unsigned, 2> kBaudRates = {115200, 9600};
constexpr auto kWriteLimit = std::chrono::seconds(5);
// Unix98 pseudo-terminal slaves (/dev/pts/N).
constexpr unsigned kPtySlaveFirstMajor = 136;
constexpr unsigned kPtySlaveLastMajor = 143;

Result<speed_t> speed_for(unsigned baud) {
  switch (baud) {
    case 115200:
      return speed_t{B115200};
    case 9600:
      return speed_t{B9600};
    default:
      return Error{fmt::format("unsupported baud rate {}", baud)};
  }
}

std::string not_a_terminal(const std::string& path) {
  return fmt::format("{} is not a terminal device under /dev", path);
}

// The path with every symlink resolved, accepted only inside /dev.
Result<std::string> device_path(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                             &std::free);
  if (!resolved) return Error{system_text(errno)};
  std::string real = resolved.get();
  if (!real.starts_with("/dev/")) return Error{not_a_terminal(real)};
  return real;
}

// Judged by the device number before anything is opened: opening some
// character devices has effects of its own (a watchdog starts counting
// down), so only the kernel's tty class is let through. Pseudo-terminal
// slaves have no sysfs entry and are recognised by their major numbers.
bool is_terminal_device(dev_t device) {
  const unsigned major_number = major(device);
  if (major_number >= kPtySlaveFirstMajor && major_number <= kPtySlaveLastMajor) return true;
  std::error_code ec;
  const auto subsystem = std::filesystem::canonical(
      fmt::format("/sys/dev/char/{}:{}/subsystem", major_number, minor(device)), ec);
  return !ec && subsystem == "/sys/class/tty";
}

}  // namespace

Result<SerialPort> open_serial_port_at(const std::string& path, unsigned baud) {
  auto speed = speed_for(baud);
  if (!speed) return Error{speed.error()};
  auto real = device_path(path);
  if (!real) return Error{real.error()};
  struct stat before {};
  if (::stat(real.value().c_str(), &before) != 0) return Error{system_text(errno)};
  if (!S_ISCHR(before.st_mode) || !is_terminal_device(before.st_rdev)) {
    return Error{not_a_terminal(real.value())};
  }

  // Non-blocking: the open must not wait for a carrier, and writes are
  // bounded by poll().
  UniqueFd fd(::open(real.value().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return Error{system_text(errno)};
  // The same device that was checked, not one swapped in since.
  struct stat opened {};
  if (::fstat(fd.get(), &opened) != 0) return Error{system_text(errno)};
  if (!S_ISCHR(opened.st_mode) || opened.st_rdev != before.st_rdev) {
    return Error{not_a_terminal(real.value())};
  }
  termios tio{};
  if (::tcgetattr(fd.get(), &tio) != 0) return Error{system_text(errno)};

  ::cfmakeraw(&tio);
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (::cfsetispeed(&tio, speed.value()) != 0 || ::cfsetospeed(&tio, speed.value()) != 0) {
    return Error{system_text(errno)};
  }
  if (::tcsetattr(fd.get(), TCSANOW, &tio) != 0) return Error{system_text(errno)};
  return SerialPort(std::move(fd));
}

Result<void> SerialPort::write_all(std::span<const std::uint8_t> bytes) {
  return write_all_by(fd_.get(), bytes, Clock::now() + kWriteLimit, &::write);
}

Result<void> SerialPort::flush() {
  while (::tcdrain(fd_.get()) != 0) {
    if (errno != EINTR) return Error{system_text(errno)};
  }
  return {};
}

Result<SerialPort> open_usb_serial_port(const std::string& port, const SerialOpener& open_at) {
  std::string last_error = "Unknown error";
  for (const unsigned baud : kBaudRates) {
    auto opened = open_at(port, baud);
    if (opened) {
      fmt::print(stderr, "✓ Opened USB serial port {} at {} baud\n", port, baud);
      return std::move(opened).value();
    }
    last_error = opened.error();
    fmt::print(stderr, "⚠️ Failed to open USB serial port {} at {} baud: {}\n", port, baud,
               last_error);
  }
  return Error{
      fmt::format("Failed to open USB serial port {} at any supported baud rate. Last error: {}",
                  port, last_error)};
}

Result<void> SerialTransport::write(std::span<const std::uint8_t> bytes) {
  auto opened = open_usb_serial_port(port_);
  if (!opened) {
    fmt::print(stderr, "❌ Failed to open serial port: {}\n", opened.error());
    return Error{opened.error()};
  }
  fmt::print(stderr, "  ✓ Serial port opened successfully\n");
  // A local: the port is closed on every return path, before the caller
  // sees the verdict.
  SerialPort port = std::move(opened).value();
  if (auto written = port.write_all(bytes); !written) {
    fmt::print(stderr, "❌ Failed to write to serial port: {}\n", written.error());
    return Error{fmt::format("Failed to write to USB printer: {}", written.error())};
  }
  fmt::print(stderr, "  ✓ Data written to serial port\n");
  if (auto flushed = port.flush(); !flushed) {
    fmt::print(stderr, "❌ Failed to flush serial port: {}\n", flushed.error());
    return Error{fmt::format("Failed to flush data to USB printer: {}", flushed.error())};
  }
  fmt::print(stderr, "✅ USB serial print successful\n");
  return {};
}

}  // namespace qm
