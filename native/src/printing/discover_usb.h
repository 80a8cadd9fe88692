// Discovery of wired printers: USB and PCI serial ports, then the system
// print queues. Both sources are asked on every call; a failing source is
// logged to standard error and the other still answers.
//
// Thread-safety: no shared state. Blocks the calling thread while the
// spooler answers; call it from a task.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "core/result.h"
#include "platform/serial_ports.h"
#include "platform/transport_cups.h"
#include "printing/printer_device.h"

namespace qm {

/// Where the two sources are read: the sysfs tree that lists the serial
/// ports and the CUPS server that holds the queues. Tests point both at
/// fixtures of their own.
struct WiredPrinterSources {
  std::filesystem::path sysfs_root = "/sys";
  SpoolerServer spooler;
};

/// A USB or PCI serial port as a "serial-" printer; none for a Bluetooth
/// port or one of unknown kind.
std::optional<PrinterDevice> serial_port_to_printer_device(const SerialPortInfo& port);

/// Every system print queue as a "win-" printer typed by its port, in the
/// spooler's order. Fails with "Failed to enumerate Windows printers: {}".
Result<std::vector<PrinterDevice>> enumerate_windows_printers(const SpoolerServer& server = {});

/// Serial printers followed by queue printers; "No USB or system printers
/// found" when both together give none.
Result<std::vector<PrinterDevice>> discover_usb_printers(const WiredPrinterSources& sources = {});

/// The same list, with an empty list instead of the error.
std::vector<PrinterDevice> get_system_printers(const WiredPrinterSources& sources = {});

}  // namespace qm
