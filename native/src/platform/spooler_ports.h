// The port text of a system print queue, written the way the Windows
// spooler names ports, so that one typing rule (printer_port_type) serves
// every queue: "USB…" for a USB printer, "IP_" and the host for a network
// printer, a text containing "Bluetooth" for a Bluetooth back end,
// "\\host\queue" for a queue shared by another server, and the device URI
// itself for anything else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

/// What the spooler tells about one queue's connection.
struct SpoolerQueuePort {
  std::string device_uri;   // "device-uri"; empty when the spooler gives none
  bool remote = false;      // the queue belongs to another server
  std::string printer_uri;  // "printer-uri-supported" of a remote queue
};

/// The port text, or none when the queue names no connection at all (the
/// printer record then shows "Unknown Port").
std::optional<std::string> spooler_port_text(const SpoolerQueuePort& queue);

}  // namespace qm
