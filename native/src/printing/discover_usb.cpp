/*
 * Lists wired printers by merging serial ports and print queues into one vector, in that order.
 * Both public listings share the same gathering step, which logs a failing source and carries on.
 * A caller therefore cannot tell a failed source from an empty one except by the log; the two
 * listings differ only in how they report an empty result.
 */
#include "printing/discover_usb.h"

#include <fmt/format.h>

#include <cstdio>

#include "platform/spooler_queues.h"
#include "printing/printer_ids.h"

namespace qm {
namespace {

std::vector<PrinterDevice> gather(const WiredPrinterSources& sources) {
  std::vector<PrinterDevice> found;
  if (auto ports = list_serial_ports(sources.sysfs_root); ports) {
    for (const auto& port : ports.value()) {
      if (auto printer = serial_port_to_printer_device(port)) found.push_back(std::move(*printer));
    }
  } else {
    fmt::print(stderr, "Failed to discover USB serial printers: {}\n", ports.error());
  }
  if (auto queues = enumerate_windows_printers(sources.spooler); queues) {
    for (auto& printer : queues.value()) found.push_back(std::move(printer));
  } else {
    // The error already carries its own prefix, so the line reads "Failed to discover Windows
    // printers: Failed to enumerate Windows printers: ...".
    fmt::print(stderr, "Failed to discover Windows printers: {}\n", queues.error());
  }
  return found;
}

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added; until handled, that kind yields no printer.
std::optional<PrinterDevice> serial_port_to_printer_device(const SerialPortInfo& port) {
  switch (port.kind) {
    case SerialPortKind::usb:
    case SerialPortKind::pci:
      return serial_printer(port.name);
    case SerialPortKind::bluetooth:
    case SerialPortKind::unknown:
      break;
  }
  return std::nullopt;
}

Result<std::vector<PrinterDevice>> enumerate_windows_printers(const SpoolerServer& server) {
  auto queues = list_spooler_queues(server);
  if (!queues) return Error{fmt::format("Failed to enumerate Windows printers: {}", queues.error())};
  std::vector<PrinterDevice> printers;
  printers.reserve(queues.value().size());
  for (const auto& queue : queues.value()) printers.push_back(spooler_printer(queue.name, queue.port));
  return printers;
}

Result<std::vector<PrinterDevice>> discover_usb_printers(const WiredPrinterSources& sources) {
  auto found = gather(sources);
  if (found.empty()) return Error{"No USB or system printers found"};
  return found;
}

std::vector<PrinterDevice> get_system_printers(const WiredPrinterSources& sources) {
  return gather(sources);
}

}  // namespace qm
