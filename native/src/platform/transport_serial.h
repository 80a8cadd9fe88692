// USB serial printers through termios: the port is opened raw, 8 data bits,
// no parity, 1 stop bit, no flow control, at 115200 baud and, only when that
// fails, at 9600 baud.
//
// Only a path that resolves (symlinks followed) to a terminal character
// device under /dev is opened: the device number must belong to the
// kernel's tty class before anything is opened, the port is opened with
// O_NOCTTY so a printer never becomes the program's controlling terminal,
// and tcgetattr must succeed on it. A page cannot point the host at a
// regular file or at another kind of device.
//
// Thread-safety: no shared state; each SerialPort is used by one thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/result.h"
#include "platform/transport.h"
#include "platform/unique_fd.h"

namespace qm {

/// An open serial port, closed when dropped.
class SerialPort {
 public:
  /// Adopts an open, non-blocking terminal descriptor.
  explicit SerialPort(UniqueFd fd) : fd_(std::move(fd)) {}

  /// Writes every byte within 5 seconds; fails with the system's error text
  /// ("Connection timed out" when the device stops taking data).
  Result<void> write_all(std::span<const std::uint8_t> bytes);
  /// Waits until the written bytes have left the port (tcdrain).
  Result<void> flush();

 private:
  UniqueFd fd_;
};

/// Opens `path` at one baud rate (115200 or 9600) with the line settings
/// above. Fails with the system's text, or a text saying why the path was
/// refused.
Result<SerialPort> open_serial_port_at(const std::string& path, unsigned baud);

using SerialOpener = std::function<Result<SerialPort>(const std::string& path, unsigned baud)>;

/// Tries 115200 then 9600 baud, logging each attempt. Fails with "Failed to
/// open USB serial port {} at any supported baud rate. Last error: {}"
/// carrying the 9600 attempt's error. `open_at` is the per-rate opener
/// (tests replace it to make one rate fail).
Result<SerialPort> open_usb_serial_port(const std::string& port,
                                        const SerialOpener& open_at = open_serial_port_at);

/// The router's serial branch: open, write, flush, each step logged; the
/// port is closed before the verdict is returned. Fails with the opener's
/// text unchanged, "Failed to write to USB printer: {}" or "Failed to flush
/// data to USB printer: {}".
class SerialTransport final : public PrinterTransport {
 public:
  explicit SerialTransport(std::string port) : port_(std::move(port)) {}

  Result<void> write(std::span<const std::uint8_t> bytes) override;

 private:
  std::string port_;
};

}  // namespace qm
