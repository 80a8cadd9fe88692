/*
 * Picks a transport for a printer record, builds it and writes the whole byte stream to it in one
 * call. The two-argument `send_to_printer` supplies the system's transports and passes on to the
 * three-argument one, where `route_for` decides which maker runs and with which field of the
 * record. Both failures, an unsupported record and a failed write, come back as error text.
 */
#include "printing/router.h"

#include <fmt/format.h>

#include <cstdio>

#include "platform/transport_serial.h"
#include "platform/transport_tcp.h"
#include "printing/bluetooth_print.h"

namespace qm {

Route route_for(const PrinterDevice& p) {
  if (p.type == "bluetooth") return Route::bluetooth;
  if (p.type == "network") return Route::network;
  // Must come before the spooler rule, which takes every remaining "usb" printer. An id starting
  // "win-" is looked at only after the type, so with type "network" it still goes over TCP.
  if (p.type == "usb" && p.id.starts_with("serial-")) return Route::serial;
  if (p.id.starts_with("win-") || p.type == "usb") return Route::spooler;
  return Route::unsupported;
}

// The last maker holds its own copy of `spooler`, because the makers are called after the
// reference passed in may be gone.
Transports system_transports(const SpoolerServer& spooler) {
  return Transports{
      [](const PrinterDevice& printer) -> std::unique_ptr<PrinterTransport> {
        return std::make_unique<BluetoothTransport>(printer);
      },
      [](const std::string& address) -> std::unique_ptr<PrinterTransport> {
        return std::make_unique<TcpTransport>(address);
      },
      [](const std::string& port) -> std::unique_ptr<PrinterTransport> {
        return std::make_unique<SerialTransport>(port);
      },
      [spooler](const std::string& queue) -> std::unique_ptr<PrinterTransport> {
        return std::make_unique<SpoolerTransport>(queue, spooler);
      },
  };
}

Result<bool> send_to_printer(const PrinterDevice& printer, std::span<const std::uint8_t> bytes) {
  // Built once, on the first call, and then shared; the language makes this safe when several
  // calls arrive together.
  static const Transports transports = system_transports();
  return send_to_printer(printer, bytes, transports);
}

Result<bool> send_to_printer(const PrinterDevice& printer, std::span<const std::uint8_t> bytes,
                             const Transports& transports) {
  fmt::print(stderr, "📤 send_to_printer(): printer={} type={} commands_len={}\n", printer.name,
             printer.type, bytes.size());
  std::unique_ptr<PrinterTransport> transport;
  switch (route_for(printer)) {
    case Route::bluetooth:
      fmt::print(stderr, "→ Routing to Bluetooth\n");
      transport = transports.bluetooth(printer);
      break;
    case Route::network:
      fmt::print(stderr, "→ Routing to Network TCP\n");
      transport = transports.network(printer.address);
      break;
    case Route::serial:
      fmt::print(stderr, "→ Routing to USB serial port: {}\n", printer.address);
      transport = transports.serial(printer.address);
      break;
    case Route::spooler:
      fmt::print(stderr, "→ Routing to Windows API (printer: {}, device_type: {})\n", printer.name,
                 printer.type);
      transport = transports.spooler(printer.name);
      break;
    case Route::unsupported:
      fmt::print(stderr, "❌ No matching printer handler for: id={}, type={}\n", printer.id,
                 printer.type);
      // Returns here because no transport has been made, and the write below needs one.
      return Error{
          fmt::format("Unsupported printer type: {} with id: {}", printer.type, printer.id)};
  }
  // The transport belongs to this call alone and is released on return, whether the write worked
  // or not.
  if (auto written = transport->write(bytes); !written) return Error{written.error()};
  return true;
}

}  // namespace qm
