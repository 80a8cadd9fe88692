// send_to_printer: delivers one ESC/POS byte stream, unchanged and in one
// piece, over the printer's transport (Bluetooth LE, raw TCP, USB serial or
// the system print queue), chosen by the record's type and id prefix.
//
// Thread-safety: runs inside the calling print command's task; concurrent
// calls are allowed, also for the same printer.
#pragma once

#include <cstdint>
#include <span>

#include "bridge/result.h"
#include "printing/printer_device.h"

namespace qm {

/// True when the transport took the bytes; otherwise the transport's error
/// text, which print commands pass to the page unchanged.
Result<bool> send_to_printer(const PrinterDevice& printer, std::span<const std::uint8_t> bytes);

}  // namespace qm
