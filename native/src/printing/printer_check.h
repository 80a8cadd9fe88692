// Trying a printer out before it is saved: a connection test on its
// transport, and a fixed test page through the print router.
//
// Thread-safety: no shared state. Both block the calling thread while they
// connect or print; call them from a task.
#pragma once

#include <chrono>
#include <functional>

#include "core/result.h"
#include "platform/transport_serial.h"
#include "printing/escpos.h"
#include "printing/printer_device.h"
#include "printing/router.h"

namespace qm {

/// How each connection test reaches its printer. The real Bluetooth case is
/// `connect_bluetooth_printer` on the system's BlueZ and the process-wide
/// pool; tests replace it.
struct ConnectionChecks {
  /// Connects the printer and leaves it in the Bluetooth LE pool; answers
  /// true or the routine's own error text.
  std::function<Result<bool>(const PrinterDevice&)> bluetooth;
  /// Bound on the network printer's TCP connection attempt (each resolved
  /// address in turn).
  std::chrono::milliseconds network_limit{std::chrono::seconds(10)};
  SerialOpener serial_open_at = open_serial_port_at;
};

/// The real checks.
ConnectionChecks system_connection_checks();

/// By type, then id, the first fitting row deciding:
///   "network"                    TCP connection to address, closed at once;
///                                "Failed to connect to network printer: {}"
///   "bluetooth"                  the Bluetooth LE connection routine
///   "usb" with id "serial-…"     opens and closes the port named by address;
///                                "Failed to connect to printer: {}"
///   id "win-…" or type "system"  true without a test (a system queue)
///   anything else                "Unsupported printer type"
/// Never answers false.
Result<bool> connect_printer(const PrinterDevice& printer);
Result<bool> connect_printer(const PrinterDevice& printer, const ConnectionChecks& checks);

/// The test page, 119 bytes whatever the printer or its paper: a centred
/// bold "TEST PRINT", three lines of text, an empty line, feed and cut.
escpos::Bytes test_page();

/// Prints the test page through `send_to_printer`; answers its answer or
/// its error text unchanged.
Result<bool> test_printer(const PrinterDevice& printer);
Result<bool> test_printer(const PrinterDevice& printer, const Transports& transports);

}  // namespace qm
