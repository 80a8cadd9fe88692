// PrinterTransport: one way of delivering a finished ESC/POS byte stream to
// a printer (raw TCP, USB serial port, the system print queue; Bluetooth LE
// later). The router picks one per document and calls `write` once.
//
// Contract: the bytes reach the printer unchanged and in one piece, or
// `write` answers the error text the page is meant to see. Nothing is ever
// answered as a bare "false".
//
// Thread-safety: an instance serves one call at a time; separate instances
// may write concurrently, also to the same printer.
#pragma once

#include <cstdint>
#include <span>

#include "core/result.h"

namespace qm {

struct PrinterTransport {
  virtual ~PrinterTransport() = default;
  virtual Result<void> write(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace qm
