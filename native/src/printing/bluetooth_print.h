// The router's Bluetooth LE branch: delivers one ESC/POS stream to a pooled
// printer in 20-byte GATT writes, with up to three attempts; attempts 1 and
// 2 first drop the printer's connection and connect afresh.
//
// The pool's lock is held only for its look-ups and for the retry
// clean-up (take-out plus the disconnect of the removed device); the
// connection check, service discovery and writes run on a copied handle.
// Nothing serialises two documents sent to the same printer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/result.h"
#include "platform/ble_central.h"
#include "platform/sleeper.h"
#include "platform/transport.h"
#include "printing/ble_pool.h"
#include "printing/printer_device.h"

namespace qm {

/// The characteristic that carries print data: the first, in the given
/// order, that is writable (Write or Write Without Response) and is not an
/// assigned 16-bit characteristic (UUID beginning "00002a"); failing that,
/// the first writable one of any UUID; none when nothing is writable.
std::optional<ble::Characteristic> print_characteristic(
    const std::vector<ble::Characteristic>& characteristics);

/// One attempt: rediscovers the services, waits 300 ms, picks the
/// characteristic and writes the payload in 20-byte chunks (without
/// response when the characteristic allows it; otherwise with response and
/// a 5 ms pause after every chunk). Fails with "Failed to discover
/// services: {}", "No characteristics found on device", "No writable
/// characteristic found" or "Failed to write chunk {} to characteristic: {}".
Result<void> write_to_peripheral(ble::Peripheral& peripheral, std::span<const std::uint8_t> bytes,
                                 Sleeper& sleeper);

/// True, or "Failed to print after 2 retries. Last error: {}" followed by
/// the troubleshooting lines, or "Failed to get connection after
/// successful connect" (which ends the call at once).
Result<bool> print_via_bluetooth(const PrinterDevice& printer, std::span<const std::uint8_t> bytes,
                                 const BluetoothEnv& env = system_bluetooth());

/// `print_via_bluetooth` as the router's transport.
class BluetoothTransport final : public PrinterTransport {
 public:
  explicit BluetoothTransport(PrinterDevice printer, const BluetoothEnv& env = system_bluetooth())
      : printer_(std::move(printer)), env_(env) {}

  Result<void> write(std::span<const std::uint8_t> bytes) override;

 private:
  PrinterDevice printer_;
  BluetoothEnv env_;
};

}  // namespace qm
