// send_to_printer: delivers one ESC/POS byte stream, unchanged and in one
// piece, over the printer's transport (Bluetooth LE, raw TCP, USB serial or
// the system print queue), chosen by the record's type and id prefix.
//
// Thread-safety: runs inside the calling print command's task; concurrent
// calls are allowed, also for the same printer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "core/result.h"
#include "platform/transport.h"
#include "platform/transport_cups.h"
#include "printing/printer_device.h"

namespace qm {

/// Which transport a printer record goes by. The first rule that holds
/// wins; every test is exact and case-sensitive:
///   type "bluetooth"                          -> bluetooth
///   type "network"                            -> network (TCP to address)
///   type "usb" and id starting "serial-"      -> serial (port named by address)
///   id starting "win-", or type "usb"         -> spooler (queue named by name)
///   anything else                             -> unsupported
enum class Route { bluetooth, network, serial, spooler, unsupported };
Route route_for(const PrinterDevice& printer);

/// How each route reaches its printer. Each maker builds the transport for
/// one document from the record's field that the route uses.
struct Transports {
  std::function<std::unique_ptr<PrinterTransport>(const PrinterDevice& printer)> bluetooth;
  std::function<std::unique_ptr<PrinterTransport>(const std::string& address)> network;
  std::function<std::unique_ptr<PrinterTransport>(const std::string& port)> serial;
  std::function<std::unique_ptr<PrinterTransport>(const std::string& queue)> spooler;
};

/// The real transports, with the print queue on `spooler` (the user's
/// configured CUPS server when left empty). Bluetooth LE printers go
/// through the process-wide connection pool.
Transports system_transports(const SpoolerServer& spooler = {});

/// True when the transport took the bytes; otherwise the transport's error
/// text, which print commands pass to the page unchanged. Every step is
/// logged to standard error.
Result<bool> send_to_printer(const PrinterDevice& printer, std::span<const std::uint8_t> bytes);
Result<bool> send_to_printer(const PrinterDevice& printer, std::span<const std::uint8_t> bytes,
                             const Transports& transports);

}  // namespace qm
